/*
 * Runs the reports window modally on stack-built prompts and services, declared before it because
 * it keeps references to both.
 */
#include "reportsopener.h"

#include "appreportsservices.h"
#include "desktopprompts.h"
#include "reports/dlgreports.h"

namespace vireloom {

ReportsOpener::ReportsOpener(ManagerApp& app)
    : m_app(app)
{
}

int ReportsOpener::Run() const
{
    DesktopPrompts prompts;
    AppReportsServices services(m_app, prompts);
    DlgReports reports(services, prompts);
    return reports.exec();
}

} // namespace vireloom
