#pragma once

#include "modulesession.h"

#include <functional>

namespace vireloom {

/// Switches one output (or the beeper) of a module by hand, the way the module's type does it.
class OutputSwitcher {
public:
    static constexpr std::string_view kCannotReadCurrentValues =
        "Cannot read current values.\r\n\r\nThe controller may be busy.";

    explicit OutputSwitcher(ModuleSession& session) : m_session(session) {}

    /// \brief Switches the point over; showStates is called when the type shows the new states.
    void toggle(int point, const std::function<void()>& showStates);
    /// \brief Shows the states, after reading the values where the type does.
    void refresh(const std::function<void()>& showStates);

private:
    void toggleFromCurrentValues(int point, const std::function<void()>& showStates);
    void toggleFromFreshValues(OutputSwitch variant, int point, const std::function<void()>& showStates);
    void leaveOtherOutputsUnchanged(int point, bool keepBeeper);

    ModuleSession& m_session;
};

}  // namespace vireloom
