#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

namespace vireloom {

/// \brief A thread's stop flag with a wait that ends as soon as the flag is raised, so no wait of
/// a worker thread ever delays the shut-down.
class StopSignal {
public:
    /// \brief Lowers the flag (before the thread is started).
    void reset();
    /// \brief Raises the flag and wakes every wait.
    void request();
    bool requested() const { return m_requested.load(); }
    /// \brief The flag itself, for waits that poll it (it lives as long as this signal).
    const std::atomic<bool>& flag() const { return m_requested; }
    /// \brief Waits up to the time; true when the flag is raised (at once or during the wait).
    bool waitFor(std::chrono::milliseconds time) const;

private:
    std::atomic<bool> m_requested{false};
    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
};

} // namespace vireloom
