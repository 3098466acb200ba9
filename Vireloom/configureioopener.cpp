/*
 * Runs the I/O module dialog on the application's records: the controller is set first, then exec
 * blocks until the dialog closes.
 */
#include "configureioopener.h"

#include "managerapp.h"
#include "modules/dlgconfigureio.h"

namespace vireloom {

ConfigureIoOpener::ConfigureIoOpener(ManagerApp& app) : m_app(app)
{
}

int ConfigureIoOpener::Run(const std::string& name, const std::string& addressText, int index) const
{
    DlgConfigureIO dialog(m_app.network());
    dialog.SetController(name, addressText, index);
    return dialog.exec();
}

} // namespace vireloom
