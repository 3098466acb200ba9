#pragma once
// The program's road to the setup wizard (the Control Panel's Setup button and its first-run
// question): the wizard on the application's network manager, with the dialogs its pages and steps
// run. A dialog of those becomes available by filling its opener in Services().

#include "wizard/setupwizardservices.h"

class QWidget;

namespace vireloom {

class ManagerApp;

class SetupWizardOpener {
public:
    explicit SetupWizardOpener(ManagerApp& app);

    /// \brief Runs the wizard ("Vireloom Setup Wizard", first page 0) modally over \a parent; its
    /// result is not looked at: the caller takes the records over whatever it was.
    void Run(QWidget* parent) const;
    /// \brief What the wizard is given.
    SetupWizardServices Services() const;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
