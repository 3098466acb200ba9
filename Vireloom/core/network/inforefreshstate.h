#pragma once

#include <vector>

namespace vireloom {

/// \brief The guard of the controller list window's identity requests: one at a time.
///
/// The information refresh, Add and Retry each ask a controller with request 16, and the wait
/// keeps the window's events turning, so a click or a posted refresh arrives while one runs. A
/// second request then would find the exchange busy and report a live controller as silent.
/// So what arrives meanwhile waits its turn: one refresh at most (later ones add nothing), Add and
/// Retry once each, in the order they came; the window runs them when the running one ends.
class InfoRefreshState {
public:
    enum class Action { Refresh, Add, Retry };

    /// \brief True when the action may run now (it then runs until end()); otherwise it is kept.
    bool tryBegin(Action action);
    /// \brief The running action ended; what was kept meanwhile, to run next in order.
    std::vector<Action> end();
    bool running() const { return m_running; }

private:
    bool m_running = false;
    std::vector<Action> m_waiting;
};

} // namespace vireloom
