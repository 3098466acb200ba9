#pragma once

#include <atomic>
#include <chrono>

namespace vireloom::sim {

// The wall time the simulated controllers start from. It runs with the host clock (or a
// whole number of times faster), or stands still at a time a test sets and moves only when
// the test advances it. Safe across threads.
class SimClock {
public:
    using TimePoint = std::chrono::sys_seconds;

    TimePoint now() const;
    bool isManual() const { return m_manual.load(); }
    void setManual(TimePoint time);
    void advance(std::chrono::seconds by);
    void setSpeed(int factor);

private:
    TimePoint hostWallTime() const;

    std::atomic<bool> m_manual{false};
    std::atomic<long long> m_manualSeconds{0};
    // A running clock may run faster than the host's (a demo that logs every few seconds):
    // it then counts from the anchor, where it last agreed with the host.
    std::atomic<int> m_speed{1};
    std::atomic<long long> m_anchorSeconds{0};
};

} // namespace vireloom::sim
