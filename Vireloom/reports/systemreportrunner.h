#pragma once

#include <QString>

class QWidget;

namespace vireloom {

class EventLogSink;
class ReportNetwork;
class TaskPrompts;

/// Writes the system report for the user: asks for the file when none is given, shows the
/// report's failures and records a written report in the event log.
class SystemReportRunner {
public:
    SystemReportRunner(ReportNetwork& network, TaskPrompts& prompts, EventLogSink& eventLog);

    /// \brief The number of controllers reported, or 0 when nothing was written.
    int GenerateReport(QWidget* parent, QString& path);

private:
    ReportNetwork& m_network;
    TaskPrompts& m_prompts;
    EventLogSink& m_eventLog;
};

} // namespace vireloom
