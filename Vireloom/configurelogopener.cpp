/*
 * Opens the data-logging dialog once the controller's access check allows it. Run checks first, so
 * a refusal builds no dialog, then hands over the callbacks from Services. These forward to the
 * application, which must outlive them.
 */
#include "configurelogopener.h"

#include "core/access/accesslevel.h"
#include "core/records/moorwarden.h"
#include "logging/dlgconfigurelog.h"
#include "managerapp.h"

namespace vireloom {

ConfigureLogOpener::ConfigureLogOpener(ManagerApp& app)
    : m_app(app)
{
}

int ConfigureLogOpener::Run(const std::string& name, const std::string& addressText, QWidget* parent) const
{
    if (!AccessGranted(name, addressText))
        return 0;
    DlgConfigureLog dialog(name, addressText, Services(), parent);
    return dialog.exec();
}

// A controller not yet in the records has no passwords to ask: the dialog adds it and says so
// when it cannot reach it.
bool ConfigureLogOpener::AccessGranted(const std::string& name, const std::string& addressText) const
{
    Moorwarden& network = m_app.network();
    const int index = network.FindController(name, addressText);
    // The order matters: a negative index ends the test before GetController is called. The two
    // levels are joined in one mask, so a single check covers both.
    return index < 0 || network.GetController(index).CheckAccess(AccessWriteValues | AccessLogProgram) > 0;
}

ConfigureLogServices ConfigureLogOpener::Services() const
{
    // The callbacks capture this local reference and not the opener, so they refer to the
    // application directly and stay usable after the opener is gone.
    ManagerApp& app = m_app;
    ConfigureLogServices services;
    services.network = &app.network();
    services.transact = [&app](const std::string& addressText, const std::string& request, std::string& reply,
                               int timeoutMs, int tries) {
        return app.Transact(addressText, request, reply, timeoutMs, tries);
    };
    services.exportLog = [&app](int controllerIndex) { return app.ExportHistoryLog(controllerIndex); };
    services.rebuildHistory = [&app](int flags) { app.RebuildHistory(flags); };
    services.logEvent = [&app](const QString& text) { app.LogEvent(text); };
    services.pcClock = &app.clock();
    return services;
}

} // namespace vireloom
