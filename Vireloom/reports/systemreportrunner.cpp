/*
 * Gets a file name, has SystemReport write the report into it and turns the outcome into a return
 * value. A file name passed in skips the prompt, while one picked in the prompt goes back to the
 * caller through the same reference. A written report gives one event log line and the controller
 * count; file errors give a message and 0, and a declined prompt or a network without controllers
 * gives a silent 0.
 */
#include "systemreportrunner.h"

#include "core/reports/reportnetwork.h"
#include "core/reports/systemreport.h"
#include "core/tasks/eventlogsink.h"
#include "widgets/taskprompts.h"
#include "widgets/waitcursor.h"

#include <QDateTime>

namespace vireloom {

namespace {
const QString ErrorCaption = QStringLiteral("Vireloom : error");
} // namespace

SystemReportRunner::SystemReportRunner(ReportNetwork& network, TaskPrompts& prompts, EventLogSink& eventLog)
    : m_network(network)
    , m_prompts(prompts)
    , m_eventLog(eventLog)
{
}

int SystemReportRunner::GenerateReport(QWidget* parent, QString& path)
{
    // Taken before the file prompt, so the time spent choosing a file does not shift the report's
    // time.
    const QDateTime now = QDateTime::currentDateTime();
    if (path.isEmpty()) {
        TaskPrompts::FileChoice choice;
        choice.title = QStringLiteral("Vireloom - Generate report");
        choice.filter = QStringLiteral("Vireloom report files (*.txt);;All files (*)");
        choice.defaultSuffix = QStringLiteral("txt");
        choice.mode = TaskPrompts::FileMode::Save;
        if (!m_prompts.chooseFile(parent, choice, path))
            return 0;
    }
    SystemReport::Result result = SystemReport::Result::CannotOpen;
    {
        WaitCursor cursor;
        result = SystemReport::Generate(path, m_network, now);
    }
    switch (result) {
    case SystemReport::Result::Written:
        m_eventLog.logEvent(QStringLiteral("Report generated successfully..."));
        return m_network.controllerCount();
    case SystemReport::Result::CannotOpen:
        m_prompts.message(parent, TaskPrompts::Icon::Stop, ErrorCaption, QStringLiteral("Cannot open report file."));
        return 0;
    case SystemReport::Result::CannotWrite:
        m_prompts.message(parent, TaskPrompts::Icon::Stop, ErrorCaption, QStringLiteral("Cannot write report file."));
        return 0;
    case SystemReport::Result::NoControllers:
        return 0;
    }
    return 0;
}

} // namespace vireloom
