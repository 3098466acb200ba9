#pragma once
// The program's road to the setup wizard (the Control Panel's Setup button and its first-run
// question): the wizard on the application's network manager, with the dialogs its pages and steps
// run. A dialog of those becomes available by filling its opener in Services().

#include "wizard/setupwizardservices.h"

class QWidget;

namespace vireloom {

class DlgControlPanel;
class ManagerApp;

class SetupWizardOpener {
public:
    /// \a panel is the main window: it answers the names the dialogs reached from here ask.
    SetupWizardOpener(ManagerApp& app, DlgControlPanel& panel);

    /// \brief Runs the wizard ("Vireloom Setup Wizard", first page 0) modally over \a parent; its
    /// result is not looked at: the caller takes the records over whatever it was.
    void Run(QWidget* parent) const;
    /// \brief What the wizard is given.
    SetupWizardServices Services() const;

private:
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
