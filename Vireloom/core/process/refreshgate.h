#pragma once

#include <optional>

namespace vireloom {

/// \brief One window's guard against running a refresh inside another: the exchanges and the
/// message boxes turn the event loop, which delivers further refresh requests, clicks and timers.
///
/// While something runs, refresh requests are merged into one that runs once afterwards;
/// actions (Modify, Advanced) that come meanwhile are refused.
class RefreshGate {
public:
    /// \brief True when a refresh of \a kind may run now; otherwise its kind is kept for later.
    bool EnterRefresh(int kind);
    /// \brief True when an action may run now; nothing is kept when it may not.
    bool EnterAction();
    /// \brief Ends what runs; the merged kinds asked for meanwhile, to run next, or nothing.
    std::optional<int> Leave();
    bool Busy() const { return m_busy; }

private:
    bool m_busy = false;
    std::optional<int> m_pending;
};

} // namespace vireloom
