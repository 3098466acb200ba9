/*
 * Runs the controller configuration dialog on one controller and supplies the callbacks it works
 * through. Run builds the dialog from what Services returns. The callbacks hold references to the
 * application, its network and the panel, so these must outlive every copy of the services. The
 * dialogs reached from there are created only when their callback runs.
 */
#include "configurecontrolleropener.h"

#include "configurelogopener.h"
#include "controller/dlgconfigurecontroller.h"
#include "core/protocol/latin1.h"
#include "core/records/moorwarden.h"
#include "managerapp.h"
#include "process/dlgpeek.h"
#include "programeditoropener.h"

namespace vireloom {

ConfigureControllerOpener::ConfigureControllerOpener(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

void ConfigureControllerOpener::Run(const std::string& name, const std::string& addressText) const
{
    DlgConfigureController dialog(name, addressText, Services(name, addressText));
    dialog.exec();
}

ConfigureControllerServices ConfigureControllerOpener::Services(const std::string& name,
                                                                const std::string& addressText) const
{
    ConfigureControllerServices services;
    Moorwarden& network = m_app.network();
    // Looked up at each check: the record is the one of this name and address while it exists.
    services.checkAccess = [&network, name, addressText](int levelMask) {
        // FindController's negative index means no matching record; access is then refused before
        // GetController could be given that index.
        const int index = network.FindController(name, addressText);
        return index >= 0 && network.GetController(index).CheckAccess(levelMask) > 0;
    };
    services.pcClock = &m_app.clock();
    // The name and address come from the call, unlike in the access check, which captures copies
    // of those given to Services.
    services.openPeek = [&network](QWidget* parent, const std::string& peekName, const std::string& peekAddress) {
        DlgPeek peek(network, latin1(peekName), latin1(peekAddress), parent);
        peek.exec();
    };
    // These captures refer to the application and panel themselves, not to this opener, so the
    // callback does not depend on the opener's lifetime.
    services.openProgramEditor = [&app = m_app, &panel = m_panel](QWidget* parent, const std::string& controllerName,
                                                                 const std::string& controllerAddress) {
        ProgramEditorOpener(app, panel).Run(parent, controllerName, controllerAddress);
    };
    services.openDataLogging = [&app = m_app](QWidget* parent, const std::string& logName, const std::string& logAddress) {
        ConfigureLogOpener(app).Run(logName, logAddress, parent);
    };
    return services;
}

} // namespace vireloom
