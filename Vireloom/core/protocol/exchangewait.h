#pragma once
// How a thread waits for the network: a worker thread just waits; the user-interface thread keeps
// its event loop turning; behind a progress window it keeps painting and its timers running but
// holds the user's input back until the exchange is over, so a second click cannot start a second
// exchange. A worker's wait may be given an abort flag (a stop, a change of the controller list),
// which it looks at every slice.

#include <atomic>
#include <chrono>

namespace vireloom {

enum class ExchangeWait { Worker, UserInterface, ProgressDisplay };

/// \brief One wait of an exchange: its kind, its deadline and the flag that ends it early.
class WaitBudget {
public:
    WaitBudget(ExchangeWait wait, int timeoutMs, const std::atomic<bool>* abort = nullptr);

    ExchangeWait wait() const { return m_wait; }
    /// \brief Runs what is queued for the waiting thread (nothing for a worker); never blocks.
    void runPendingEvents() const;
    /// \brief True when the abort flag is raised.
    bool aborted() const { return m_abort != nullptr && m_abort->load(); }
    /// \brief Milliseconds left before the deadline (0 once it has passed).
    int leftMs() const;
    /// \brief How long the next sleep of the wait may last: the time left, cut to a slice while
    /// events are to run or an abort flag is to be looked at.
    int sliceMs() const;

private:
    using Clock = std::chrono::steady_clock;

    ExchangeWait m_wait;
    Clock::time_point m_deadline;
    const std::atomic<bool>* m_abort;
};

} // namespace vireloom
