/*
 * Runs the e-mail and publishing tasks and is itself the source the senders call back for status,
 * log file names and event logging. Each task takes a fresh settings snapshot, so a change made
 * between two runs takes effect at the next one. The senders are created on first use and kept.
 */
#include "pctasks.h"

#include <algorithm>

#include "core/logs/datalogticker.h"
#include "core/logs/eventlog.h"
#include "core/settings/livesettings.h"
#include "core/status/networkhost.h"
#include "core/status/statuslineformatter.h"
#include "core/tasks/emailsender.h"
#include "core/tasks/webpublisher.h"
#include "core/time/clock.h"
#include "core/time/stopsignal.h"

namespace vireloom {

PcTasks::PcTasks(NetworkHost& network, const LiveSettings& settings, const DataLogTicker& ticker, const Clock& clock,
                 EventLog& eventLog)
    : m_network(network)
    , m_settings(settings)
    , m_ticker(ticker)
    , m_clock(clock)
    , m_eventLog(eventLog)
{
}

// Defined here because the unique_ptr members need the complete sender types, which the header
// only forward-declares.
PcTasks::~PcTasks() = default;

bool PcTasks::SendEmail(QString& error, const StopSignal& stop)
{
    // Later calls reuse this sender with the stop flag of the first call; their own stop argument
    // is not looked at.
    if (!m_email)
        m_email = std::make_unique<EmailSender>(*this, *this, *this, stop.flag());
    return m_email->SendEmail(m_settings.snapshot().tasks.mail, error) != 0;
}

PublishOutcome PcTasks::PublishWebPage(QString& error, const StopSignal& stop)
{
    if (!m_web)
        m_web = std::make_unique<WebPublisher>(*this, *this, stop.flag());
    // One snapshot serves both the publication and the outcome below, so a settings change midway
    // cannot make them disagree.
    const WebSettings web = m_settings.snapshot().tasks.web;
    if (m_web->PublishWebPage(web, error) == 0)
        return PublishOutcome::Failed;
    return web.publishLocal || web.publishRemote ? PublishOutcome::Published : PublishOutcome::NothingToPublish;
}

int PcTasks::controllerCount() const
{
    return static_cast<int>(m_network.currentStatus().size());
}

int PcTasks::alarmedControllerCount() const
{
    // Kept in a local so that begin() and end() belong to the same list.
    const std::vector<ControllerStatus> controllers = m_network.currentStatus();
    return static_cast<int>(std::count_if(controllers.begin(), controllers.end(),
                                          [](const ControllerStatus& controller) { return controller.alarmState > 0; }));
}

int PcTasks::formatStatus(QString& text, int style)
{
    const std::vector<ControllerStatus> controllers = m_network.refreshedStatus();
    StatusLineFormatter::FormatStatus(text, controllers, statusStyleOf(style), 0, m_clock.now());
    // Counts the very list that was formatted, so the number matches the text.
    return static_cast<int>(controllers.size());
}

QString PcTasks::statusText()
{
    return StatusLineFormatter::emailStatusText(m_network.refreshedStatus(), m_clock.now());
}

QString PcTasks::currentDataLogFile() const
{
    return m_ticker.currentFile();
}

QString PcTasks::takeDataLogFileName()
{
    return m_ticker.currentFileOrToday(m_clock.now(), m_settings.snapshot().tasks.logFolder);
}

void PcTasks::logEvent(const QString& text)
{
    m_eventLog.LogEvent(text);
}

} // namespace vireloom
