#pragma once
// What the setup wizard needs of the program: the network manager whose records it changes, and
// the dialogs its pages and steps run, each modally without a parent and answering its result
// (QDialog::Accepted for OK). The wiring fills them; a dialog whose opener is empty leaves its
// option and its step disabled with a tooltip, so making one available is one assignment.

#include <functional>
#include <string>

namespace vireloom {

class Moorwarden;

/// Runs a dialog that needs no controller; its result.
using WizardDialogOpener = std::function<int()>;
/// Runs a dialog on one controller, named and addressed as entered; its result.
using WizardControllerOpener = std::function<int(const std::string& name, const std::string& addressText)>;
/// The same with the controller's record index (the I/O module dialog).
using WizardModulesOpener = std::function<int(const std::string& name, const std::string& addressText, int index)>;

struct SetupWizardServices {
    Moorwarden* network = nullptr;
    WizardDialogOpener openSerialSetup;       ///< the serial security set-up
    WizardDialogOpener openPcSettings;        ///< the PC task settings
    WizardDialogOpener openReports;           ///< the reports window
    WizardDialogOpener openControllerList;    ///< the controller list window
    WizardModulesOpener openModules;          ///< the I/O module configuration
    WizardControllerOpener openDataLogging;   ///< the data-logging configuration
    WizardControllerOpener openProgramEditor; ///< the program editor
};

} // namespace vireloom
