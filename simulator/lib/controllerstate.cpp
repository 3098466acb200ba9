#include "controllerstate.h"

#include "valuemodel.h"

#include <algorithm>
#include <numeric>

namespace vireloom::sim {

namespace {

constexpr int kWrappedBit = 0x80;
// After a long pause (or a clock jump) the controller does not log the missed time.
constexpr int kMaxCatchUpMinutes = 7 * 24 * 60;

LogMemory::Stamp stampOf(SimClock::TimePoint time)
{
    const auto day = std::chrono::floor<std::chrono::days>(time);
    const std::chrono::year_month_day date(day);
    const std::chrono::hh_mm_ss clock(time - day);
    return {static_cast<int>(date.year()), static_cast<int>(static_cast<unsigned>(date.month())),
            static_cast<int>(static_cast<unsigned>(date.day())), static_cast<int>(clock.hours().count()),
            static_cast<int>(clock.minutes().count())};
}

} // namespace

/*! \brief Registered module \a number (from 1), or null. */
ModuleState *ControllerState::module(long number)
{
    if (number < 1 || number > static_cast<long>(modules.size()))
        return nullptr;
    return &modules[static_cast<size_t>(number - 1)];
}

/*! \brief The modules physically present: registered ones first, then new arrivals. */
std::vector<const ModuleState *> ControllerState::detectedModules() const
{
    std::vector<const ModuleState *> detected;
    for (const ModuleState &m : modules)
        if (m.present)
            detected.push_back(&m);
    for (const ModuleState &m : unregistered)
        if (m.present)
            detected.push_back(&m);
    return detected;
}

/*! \brief Minutes of log interval index \a index; 0 for "Stop". */
int ControllerState::intervalMinutes(int index)
{
    static constexpr std::array<int, 8> minutes = {0, 5, 10, 15, 20, 30, 60, 120};
    return index >= 0 && index < 8 ? minutes[static_cast<size_t>(index)] : 0;
}

/*! \brief The flags word of request 34: interval, the kept bits 3-6, wrapped in bit 7. */
int ControllerState::logFlags() const
{
    return logInterval | logFlagBits | (memory.wrapped() ? kWrappedBit : 0);
}

/*! \brief The most variables one record of the log area can hold: the controller sets no other limit. */
int ControllerState::maxLoggedVariables() const
{
    const int area = memory.end() - memory.start();
    return std::max(0, (area - LogMemory::kDateBytes) / 2);
}

/*! \brief Logged variable \a variable: the first module point of that name, else an error. */
int16_t ControllerState::loggedValue(int variable) const
{
    if (variable < static_cast<int>(loggedNames.size()) && !loggedNames[static_cast<size_t>(variable)].empty()) {
        const std::string &wanted = loggedNames[static_cast<size_t>(variable)];
        for (const ModuleState &m : modules)
            for (int point = 0; point < m.points(); ++point)
                if (m.names[static_cast<size_t>(point)] == wanted)
                    return m.values[static_cast<size_t>(point)];
    }
    return ModuleState::kError;
}

/*! \brief Writes one record stamped \a time with the current logged values. */
void ControllerState::takeLogRecord(SimClock::TimePoint time)
{
    std::vector<int16_t> values;
    for (int k = 0; k < loggedCount; ++k)
        values.push_back(loggedValue(k));
    memory.append(stampOf(time), values);
}

/*! \brief Takes the records due at every interval boundary up to \a time. */
void ControllerState::catchUpLog(SimClock::TimePoint time)
{
    using std::chrono::minutes;
    const auto thisMinute = std::chrono::floor<minutes>(time);
    const int interval = intervalMinutes(logInterval);
    if (interval == 0 || logCheckedUpTo >= thisMinute || thisMinute - logCheckedUpTo > minutes(kMaxCatchUpMinutes)) {
        logCheckedUpTo = thisMinute;
        return;
    }
    for (auto minute = std::chrono::floor<minutes>(logCheckedUpTo) + minutes(1); minute <= thisMinute;
         minute += minutes(1)) {
        if (minute.time_since_epoch().count() % interval == 0) {
            refreshInputs(minute);
            takeLogRecord(minute);
        }
    }
    logCheckedUpTo = thisMinute;
}

/*! \brief Fresh readings of every module's inputs at \a time. */
void ControllerState::refreshInputs(SimClock::TimePoint time)
{
    for (ModuleState &m : modules)
        ValueModel::refresh(m, time);
}

/*! \brief The plain sum of the bytes of code page \a page. */
uint32_t ControllerState::pageSum(int page) const
{
    const auto &bytes = code[static_cast<size_t>(page)];
    return std::accumulate(bytes.begin(), bytes.end(), 0u);
}

} // namespace vireloom::sim
