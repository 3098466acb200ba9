/*
 * Gives the controller list window its callbacks and runs it modally. Run() has Services() build a
 * new set for each window, and every callback goes back to the one ManagerApp, so the window keeps
 * no list of its own here. The application and the panel are held by reference and must outlive
 * the services.
 */
#include "setupnetworkopener.h"

#include "configurecontrolleropener.h"
#include "configureioopener.h"
#include "core/records/moorwarden.h"
#include "managerapp.h"
#include "network/dlgsetupnetwork.h"

namespace vireloom {

SetupNetworkOpener::SetupNetworkOpener(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

void SetupNetworkOpener::Run(QWidget* parent) const
{
    DlgSetupNetwork window(Services(), parent);
    window.exec();
}

SetupNetworkServices SetupNetworkOpener::Services() const
{
    SetupNetworkServices services;
    ManagerApp& app = m_app;
    services.network = &app.network();
    services.controllerList = [&app] { return app.ControllerList(); };
    services.replaceControllerList = [&app](const std::vector<std::string>& entries) {
        app.SetControllerList(entries);
        app.network().LoadFromList(1);
    };
    // The capture binds to the panel itself rather than to this opener, so the callback still
    // works after the opener is destroyed.
    services.openController = [&app, &panel = m_panel](QWidget*, const std::string& name, const std::string& addressText) {
        ConfigureControllerOpener(app, panel).Run(name, addressText);
    };
    services.openModules = [&app](QWidget*, const std::string& name, const std::string& addressText, int index) {
        ConfigureIoOpener(app).Run(name, addressText, index);
    };
    return services;
}

} // namespace vireloom
