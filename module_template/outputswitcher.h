#pragma once

#include "modulesession.h"

#include <functional>

namespace vireloom {

/// Switches one output (or the beeper) of a module by hand, by one of the type's switch policies.
class OutputSwitcher {
public:
    static constexpr std::string_view kCannotReadCurrentValues =
        "Cannot read current values.\r\n\r\nThe controller may be busy.";

    explicit OutputSwitcher(ModuleSession& session) : m_session(session) {}

    /// \brief Switches the point over; showStates is called where the policy shows the new states.
    void toggle(int point, const SwitchPolicy& policy, const std::function<void()>& showStates);
    /// \brief The change-outputs dialog's Refresh: reads the values where the type does, then shows them.
    void refresh(const std::function<void()>& showStates);

private:
    void setOtherOutputs(int point, SwitchPolicy::Others others);

    ModuleSession& m_session;
};

}  // namespace vireloom
