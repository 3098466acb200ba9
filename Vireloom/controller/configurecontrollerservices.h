#pragma once
// What the controller configuration dialog needs beyond its controller's name and address: the
// records' access check, the PC's clock, and the dialogs it opens. The wiring fills them; a button
// whose opener is empty stays disabled with a tooltip, so making one available is one assignment.

#include <functional>
#include <string>

class QWidget;

namespace vireloom {

class Clock;

/// Runs another dialog modally on the same controller, over \a parent.
using ControllerDialogOpener =
    std::function<void(QWidget* parent, const std::string& name, const std::string& addressText)>;

struct ConfigureControllerServices {
    /// The access check of the controller's record for the levels of a mask, the user asked for
    /// passwords where needed; true when they are open. Without one, level-4 actions are refused.
    std::function<bool(int levelMask)> checkAccess;
    /// The PC's time for "Set to PC time"; the machine's own clock when null.
    const Clock* pcClock = nullptr;
    ControllerDialogOpener openPeek;          ///< the peek dialog
    ControllerDialogOpener openProgramEditor; ///< the program editor (Advanced, program)
    ControllerDialogOpener openDataLogging;   ///< the data-logging dialog (Advanced, data logging)
};

} // namespace vireloom
