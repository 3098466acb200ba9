/*
 * Runs the setup wizard and supplies the dialogs that its steps open. Services() wraps each dialog
 * in a callback that builds it on demand, runs it and hands back its result. The callbacks share
 * the application and panel by reference, so both must outlive the returned services.
 */
#include "setupwizardopener.h"

#include <QDialog>

#include "apppctaskcontrol.h"
#include "appserialsetupservices.h"
#include "configureioopener.h"
#include "configurelogopener.h"
#include "desktopprompts.h"
#include "managerapp.h"
#include "pcsettings/dlgpcsettings.h"
#include "programeditoropener.h"
#include "reportsopener.h"
#include "serial/dlgsetupcontroller.h"
#include "setupnetworkopener.h"
#include "wizard/swpssetup.h"

namespace vireloom {

SetupWizardOpener::SetupWizardOpener(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

void SetupWizardOpener::Run(QWidget* parent) const
{
    SwPsSetup sheet(QStringLiteral("Vireloom Setup Wizard"), Services(), parent, 0);
    // The pages are added before exec(), which blocks until the wizard closes.
    sheet.AddPages();
    sheet.exec();
}

SetupWizardServices SetupWizardOpener::Services() const
{
    SetupWizardServices services;
    // Local references let the callbacks capture the application and the panel without capturing
    // this, so they don't depend on the opener's lifetime.
    ManagerApp& app = m_app;
    DlgControlPanel& panel = m_panel;
    services.network = &app.network();
    services.openSerialSetup = [&app] {
        // Declared before the dialog that uses it, so it is destroyed after the dialog.
        AppSerialSetupServices serial(app);
        DlgSetupController dialog(serial);
        return dialog.exec();
    };
    services.openPcSettings = [&app] {
        AppPcTaskControl control(app);
        DesktopPrompts prompts;
        DlgPcSettings dialog(control, prompts);
        return dialog.exec();
    };
    services.openReports = [&app] { return ReportsOpener(app).Run(); };
    services.openModules = [&app](const std::string& name, const std::string& addressText, int index) {
        return ConfigureIoOpener(app).Run(name, addressText, index);
    };
    services.openControllerList = [&app, &panel] {
        SetupNetworkOpener(app, panel).Run(nullptr);
        // SetupNetworkOpener::Run() returns nothing, so this step reports Accepted however the
        // window was closed.
        return static_cast<int>(QDialog::Accepted);
    };
    services.openDataLogging = [&app](const std::string& name, const std::string& addressText) {
        return ConfigureLogOpener(app).Run(name, addressText);
    };
    services.openProgramEditor = [&app, &panel](const std::string& name, const std::string& addressText) {
        return ProgramEditorOpener(app, panel).Run(nullptr, name, addressText);
    };
    return services;
}

} // namespace vireloom
