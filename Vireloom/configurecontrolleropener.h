#pragma once
// The program's road to the controller configuration dialog, for every window that opens it (the
// Remote I/O window's context menu): the dialog on one controller, with the access check of that
// controller's record, the application's clock, and the openers of the dialogs it reaches. A dialog
// of those becomes available by filling its opener in Services().

#include <string>

#include "controller/configurecontrollerservices.h"

namespace vireloom {

class DlgControlPanel;
class ManagerApp;

class ConfigureControllerOpener {
public:
    /// \a panel is the main window: it answers the names the dialogs reached from here ask.
    ConfigureControllerOpener(ManagerApp& app, DlgControlPanel& panel);

    /// \brief Runs the dialog modally, without a parent, for the controller; its result is not used.
    void Run(const std::string& name, const std::string& addressText) const;
    /// \brief What the dialog is given for that controller.
    ConfigureControllerServices Services(const std::string& name, const std::string& addressText) const;

private:
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
