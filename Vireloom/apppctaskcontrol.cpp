#include "apppctaskcontrol.h"

#include "managerapp.h"

namespace vireloom {

AppPcTaskControl::AppPcTaskControl(ManagerApp& app)
    : m_app(app)
{
}

PcTaskSettings AppPcTaskControl::pcTaskSettings() const
{
    return m_app.settings().tasks;
}

void AppPcTaskControl::setPcTaskSettings(const PcTaskSettings& tasks)
{
    // The other settings stay as the application holds them at this moment.
    AppSettings settings = m_app.settings();
    settings.tasks = tasks;
    m_app.applySettings(settings);
}

int AppPcTaskControl::requestEmailNow(QString&)
{
    m_app.requestEmailNow();
    return 1;
}

int AppPcTaskControl::requestPublishNow(QString&)
{
    m_app.requestPublishNow();
    return 1;
}

} // namespace vireloom
