#pragma once

#include <memory>

#include "core/tasks/datalogpathsource.h"
#include "core/tasks/eventlogsink.h"
#include "core/tasks/networkstatussource.h"
#include "pctaskrunner.h"

namespace vireloom {

class Clock;
class DataLogTicker;
class EmailSender;
class EventLog;
class LiveSettings;
class NetworkHost;
class WebPublisher;

/// \brief The e-mail and publishing work behind the e-mail and web threads: it hands the senders
/// a copy of the settings of the moment, the status lines, the data-log names and the event log.
/// Each sender is made on its own thread's first call, bound to that thread's stop flag.
class PcTasks final : public PcTaskRunner,
                      public NetworkStatusSource,
                      public DataLogPathSource,
                      public EventLogSink {
public:
    PcTasks(NetworkHost& network, const LiveSettings& settings, const DataLogTicker& ticker, const Clock& clock,
            EventLog& eventLog);
    ~PcTasks() override;

    bool SendEmail(QString& error, const StopSignal& stop) override;
    PublishOutcome PublishWebPage(QString& error, const StopSignal& stop) override;

    int controllerCount() const override;
    int alarmedControllerCount() const override;
    int formatStatus(QString& text, int style) override;
    QString statusText() override;

    QString currentDataLogFile() const override;
    /// \brief The file in use or today's; it never changes the data logger's file, which only the
    /// data-log schedule renews.
    QString takeDataLogFileName() override;

    void logEvent(const QString& text) override;

private:
    NetworkHost& m_network;
    const LiveSettings& m_settings;
    const DataLogTicker& m_ticker;
    const Clock& m_clock;
    EventLog& m_eventLog;
    std::unique_ptr<EmailSender> m_email;
    std::unique_ptr<WebPublisher> m_web;
};

} // namespace vireloom
