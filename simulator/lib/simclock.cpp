#include "simclock.h"

#include <ctime>

namespace vireloom::sim {

namespace {

// A running controller shows the host's local time, as one that was set from this PC would.
std::chrono::seconds localOffset(std::time_t now)
{
    std::tm local{};
    localtime_r(&now, &local);
    return std::chrono::seconds(local.tm_gmtoff);
}

} // namespace

/*! \brief The current wall time, taken as a calendar time of no particular zone. */
SimClock::TimePoint SimClock::now() const
{
    if (m_manual.load())
        return TimePoint(std::chrono::seconds(m_manualSeconds.load()));
    const TimePoint host = hostWallTime();
    const int speed = m_speed.load();
    if (speed == 1)
        return host;
    const TimePoint anchor{std::chrono::seconds(m_anchorSeconds.load())};
    return anchor + (host - anchor) * speed;
}

/*! \brief Lets a running clock go \a factor times as fast as the host's from now on. */
void SimClock::setSpeed(int factor)
{
    m_anchorSeconds.store(hostWallTime().time_since_epoch().count());
    m_speed.store(factor < 1 ? 1 : factor);
}

SimClock::TimePoint SimClock::hostWallTime() const
{
    const auto host = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    return host + localOffset(std::chrono::system_clock::to_time_t(host));
}

/*! \brief Stops the clock at \a time. */
void SimClock::setManual(TimePoint time)
{
    m_manualSeconds.store(time.time_since_epoch().count());
    m_manual.store(true);
}

/*! \brief Moves a stopped clock on by \a by. */
void SimClock::advance(std::chrono::seconds by)
{
    m_manualSeconds.fetch_add(by.count());
}

} // namespace vireloom::sim
