#pragma once
// What the program editor needs beyond its controller's name and address and the records: the
// access check for Stop and Run, the PC's clock, the event log, the peek dialog, and what it hands
// the code-wizard host. The wiring fills them.

#include <QString>

#include <functional>

#include "controller/configurecontrollerservices.h"

namespace vireloom {

class Clock;
class CodeWizardServices;

struct ProgramEditorServices {
    /// The access check of the controller's record for the levels of a mask; without one, Stop
    /// and Run are refused.
    std::function<bool(int levelMask)> checkAccess;
    /// The PC's time for "Set to PC time"; the machine's own clock when null.
    const Clock* pcClock = nullptr;
    /// Takes the failures the editor writes to the event log instead of showing them.
    std::function<void(const QString& text)> logEvent;
    /// The peek dialog; Peek stays disabled without it.
    ControllerDialogOpener openPeek;
    /// What the templates of the code wizard ask their names of.
    CodeWizardServices* codeWizard = nullptr;
    QString codeWizardFolder; ///< the setting "Code wizard folder"
    QString logFolder;        ///< the setting "Log folder"
};

} // namespace vireloom
