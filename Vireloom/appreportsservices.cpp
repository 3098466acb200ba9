/*
 * Answers the reports window from the application object: addresses, log names and report
 * generation. Each report gets its own network adapter, event-log adapter and runner, which last
 * for that one call.
 */
#include "appreportsservices.h"

#include "core/reports/moorwardenreportnetwork.h"
#include "core/reports/pcaddresstext.h"
#include "core/tasks/eventlogsink.h"
#include "managerapp.h"
#include "reports/systemreportrunner.h"

namespace vireloom {

namespace {
class AppEventLog : public EventLogSink {
public:
    explicit AppEventLog(ManagerApp& app)
        : m_app(app)
    {
    }
    void logEvent(const QString& text) override { m_app.LogEvent(text); }

private:
    ManagerApp& m_app;
};
} // namespace

AppReportsServices::AppReportsServices(ManagerApp& app, TaskPrompts& prompts)
    : m_app(app)
    , m_prompts(prompts)
{
}

QString AppReportsServices::pcAddressText()
{
    QString line;
    PcAddressText(line);
    return line;
}

bool AppReportsServices::eventLogPath(QWidget* parent, QString& path)
{
    // Only a result of exactly 1 counts as success.
    return m_app.EventLogPath(path, parent) == 1;
}

QString AppReportsServices::todaysDataLogFileName() const
{
    return m_app.GetDataLogFileName();
}

void AppReportsServices::generateReport(QWidget* parent, const QString& path)
{
    // The adapters are declared before the runner that is given them, so they are destroyed after
    // it.
    MoorwardenReportNetwork network(m_app.network());
    AppEventLog eventLog(m_app);
    SystemReportRunner runner(network, m_prompts, eventLog);
    // The runner gets a local copy, so the caller's path stays unchanged.
    QString chosen = path;
    runner.GenerateReport(parent, chosen);
}

} // namespace vireloom
