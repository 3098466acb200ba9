#include "setupwizardopener.h"

#include "apppctaskcontrol.h"
#include "appserialsetupservices.h"
#include "configureioopener.h"
#include "desktopprompts.h"
#include "managerapp.h"
#include "pcsettings/dlgpcsettings.h"
#include "reportsopener.h"
#include "serial/dlgsetupcontroller.h"
#include "wizard/swpssetup.h"

namespace vireloom {

SetupWizardOpener::SetupWizardOpener(ManagerApp& app)
    : m_app(app)
{
}

void SetupWizardOpener::Run(QWidget* parent) const
{
    SwPsSetup sheet(QStringLiteral("Vireloom Setup Wizard"), Services(), parent, 0);
    sheet.AddPages();
    sheet.exec();
}

SetupWizardServices SetupWizardOpener::Services() const
{
    SetupWizardServices services;
    ManagerApp& app = m_app;
    services.network = &app.network();
    services.openSerialSetup = [&app] {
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
    return services;
}

} // namespace vireloom
