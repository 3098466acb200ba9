/*
 * Pairs the stop flag with a condition variable, so that raising it cuts running waits short.
 */
#include "stopsignal.h"

namespace vireloom {

void StopSignal::reset()
{
    std::lock_guard lock(m_mutex);
    m_requested = false;
}

void StopSignal::request()
{
    {
        // Without the lock, the flag could rise between a waiter's test and its sleep, and the
        // wake-up would be missed.
        std::lock_guard lock(m_mutex);
        m_requested = true;
    }
    m_wake.notify_all();
}

bool StopSignal::waitFor(std::chrono::milliseconds time) const
{
    std::unique_lock lock(m_mutex);
    return m_wake.wait_for(lock, time, [this] { return m_requested.load(); });
}

} // namespace vireloom
