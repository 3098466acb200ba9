/*
 * Runs the background work as five loops, each repeating one pass until its stop signal is raised.
 * The schedule loop is the producer: it queues data-log jobs and feeds the web and e-mail
 * schedules, while the log-writer, mail and web loops pick up what is due in passes of their own,
 * so a slow write or send does not hold up the timing. Passes that depend on settings take a fresh
 * snapshot, so a change counts from the next pass. Flags set from other threads are atomics; the
 * attempt counters are plain integers because one thread alone uses each.
 */
#include "workerthreads.h"

#include "core/logs/datalogjobqueue.h"
#include "core/logs/datalogticker.h"
#include "core/logs/datalogwriter.h"
#include "core/logs/eventlog.h"
#include "core/settings/appsettings.h"
#include "core/settings/livesettings.h"
#include "core/status/networkhost.h"
#include "core/time/clock.h"
#include "core/time/localtime.h"
#include "core/time/pctaskschedule.h"
#include "pctaskrunner.h"
#include "shellevents.h"
#include "workerthread.h"

namespace vireloom {

namespace {

constexpr int idleIcon = 128;
constexpr int writingIcon = 170;
constexpr int pollingIcon = 171;
constexpr int triesBeforeGivingUp = 4;

} // namespace

WorkerThreads::WorkerThreads(WorkerServices services, std::chrono::milliseconds pass)
    : m_services(services)
    , m_pass(pass)
{
    // Every answered refresh redraws the Remote I/O window at once, from the refresh's own lane.
    m_services.network.SetPollListener([this](int) {
        emit m_services.events.pollFinished();
        emit m_services.events.trayIconRequested(idleIcon);
    });
    // Only the thread objects are made here; no loop runs until ControlThreads gets a start bit.
    m_pollThread = makeThread(QStringLiteral("poll"), PollBit, &WorkerThreads::pollPass, FirstStep::Work,
                              &WorkerThreads::pollEnd);
    m_scheduleThread = makeThread(QStringLiteral("schedule"), ScheduleBit, &WorkerThreads::schedulePass);
    m_logWriterThread = makeThread(QStringLiteral("PC data-log writer"), LogWriterBit, &WorkerThreads::logWriterPass);
    m_mailThread = makeThread(QStringLiteral("e-mail"), MailBit, &WorkerThreads::mailPass);
    m_webThread = makeThread(QStringLiteral("web"), WebBit, &WorkerThreads::webPass, FirstStep::Wait);
}

WorkerThreads::~WorkerThreads()
{
    // All threads are asked to stop before the first join, so they wind down side by side and the
    // waits do not add up.
    ControlThreads(stopAll);
    joinAll();
}

// Every loop sleeps one pass between rounds; the sleep ends at once when the stop is asked.
std::unique_ptr<WorkerThread> WorkerThreads::makeThread(const QString& name, std::uint32_t bit, Pass pass,
                                                        FirstStep first, End end)
{
    return std::make_unique<WorkerThread>(name, bit, m_runningMask, [this, pass, first, end](const StopSignal& stop) {
        // With Work the first pass runs even if the stop is already raised; with Wait a stop
        // during the first sleep ends the thread with no pass and no end step. The poll loop, the
        // one that has an end step, starts with Work, so pollEnd follows its last pass.
        if (first == FirstStep::Wait && stop.waitFor(m_pass))
            return;
        do
            (this->*pass)(stop);
        while (!stop.waitFor(m_pass));
        if (end != nullptr)
            (this->*end)();
    });
}

// Start and stop bits alternate: 0x55 is binary 01010101 and sets every start bit, 0xAA is
// 10101010 and sets every stop bit. Starts are handled first, so a mask with both, such as 0x03,
// starts the poll and schedule threads and then asks them to stop. A start bit for a running
// thread changes nothing.
void WorkerThreads::ControlThreads(std::uint32_t mask)
{
    if (mask & 0x01) {
        m_pollThread->start();
        m_scheduleThread->start();
    }
    if (mask & 0x04)
        m_logWriterThread->start();
    if (mask & 0x10)
        m_mailThread->start();
    if (mask & 0x40)
        m_webThread->start();
    if (mask & 0x02) {
        m_pollThread->requestStop();
        m_scheduleThread->requestStop();
    }
    if (mask & 0x08)
        m_logWriterThread->requestStop();
    if (mask & 0x20)
        m_mailThread->requestStop();
    if (mask & 0x80)
        m_webThread->requestStop();
}

QStringList WorkerThreads::runningThreadNames() const
{
    QStringList names;
    for (const WorkerThread* thread :
         {m_pollThread.get(), m_scheduleThread.get(), m_logWriterThread.get(), m_mailThread.get(), m_webThread.get()}) {
        if (thread->running())
            names << thread->name();
    }
    return names;
}

void WorkerThreads::joinAll()
{
    // No stop is asked here, so without an earlier stopAll this blocks for as long as the loops go
    // on.
    for (WorkerThread* thread :
         {m_pollThread.get(), m_scheduleThread.get(), m_logWriterThread.get(), m_mailThread.get(), m_webThread.get()})
        thread->join();
}

// The flag is taken when the poll is handed out, so a request raised while controllers are being
// refreshed is not swallowed: it makes them due again. The network refreshes each due controller on
// its own and keeps it due until it answered, so an unanswered one is tried again in the next pass
// without holding back the others.
void WorkerThreads::pollPass(const StopSignal&)
{
    const AppSettings settings = m_services.settings.snapshot();
    const bool wanted = m_remoteIoShown || settings.tasks.dataLog || settings.tasks.periodicEmail || settings.tasks.periodicWeb;
    // Leaving before the flag is taken keeps a raised poll request pending until the window or a
    // task wants polling again.
    if (!wanted)
        return;
    const bool newRound = m_pollNow.exchange(false);
    if (newRound)
        emit m_services.events.trayIconRequested(pollingIcon);
    m_services.network.Poll(pollFlags, newRound);
}

// The poll thread ends only once every refresh it handed out has ended.
void WorkerThreads::pollEnd()
{
    m_services.network.StopPolling();
}

void WorkerThreads::schedulePass(const StopSignal&)
{
    const AppSettings settings = m_services.settings.snapshot();
    QString unused;
    if (settings.tasks.dataLog)
        DataLogTick();
    if (settings.tasks.periodicWeb)
        ScheduleWebPublish(unused);
    if (settings.tasks.periodicEmail)
        ScheduleEmail(unused);
    // An alarm has both schedules evaluated even when their periodic sending is off; they still
    // get the real periodicOn value and the alarm state, and decide from those.
    if (m_services.network.AnyAlarm()) {
        ScheduleWebPublish(unused);
        ScheduleEmail(unused);
    }
}

int WorkerThreads::DataLogTick()
{
    const AppSettings settings = m_services.settings.snapshot();
    std::optional<DataLogJob> job = m_services.ticker.DataLogTick(m_services.clock.now(), settings);
    if (!job)
        return 0;
    // A true result from push leads to the overflow line, but only once in a row of them: a false
    // result arms the message again. Results of true, true, false, true log on the first and the
    // fourth push. The job counts as queued either way, so 1 is returned.
    if (!m_services.jobs.push(std::move(*job))) {
        m_queueOverflowReported = false;
    } else if (!m_queueOverflowReported.exchange(true)) {
        m_services.eventLog.LogEvent(QStringLiteral("PC data log job queue full; oldest jobs dropped."));
    }
    return 1;
}

void WorkerThreads::schedule(PcTaskSchedule& task, bool periodicOn, int periodHours)
{
    // The clock is read once, so the time stamp and the local hour and minute describe the same
    // moment.
    const std::int64_t now = m_services.clock.now();
    const LocalTime local = LocalTime::of(now);
    TaskSchedule::Inputs inputs;
    inputs.now = now;
    inputs.localHour = local.hour;
    inputs.localMinute = local.minute;
    inputs.alarm = m_services.network.AnyAlarm();
    inputs.periodicOn = periodicOn;
    inputs.periodHours = periodHours;
    task.schedule(inputs);
}

int WorkerThreads::ScheduleWebPublish(QString& text)
{
    text.clear();
    const AppSettings settings = m_services.settings.snapshot();
    schedule(m_services.webSchedule, settings.tasks.periodicWeb, settings.tasks.webPeriod);
    return 1;
}

int WorkerThreads::ScheduleEmail(QString& text)
{
    text.clear();
    const AppSettings settings = m_services.settings.snapshot();
    schedule(m_services.emailSchedule, settings.tasks.periodicEmail, settings.tasks.emailPeriod);
    return 1;
}

// Jobs are written in the order of the tick; the head stays queued while it is written.
void WorkerThreads::logWriterPass(const StopSignal&)
{
    const std::optional<DataLogJob> job = m_services.jobs.front();
    if (!job)
        return;
    emit m_services.events.trayIconRequested(writingIcon);
    m_services.writer.WriteDataLog(job->fileName, job->stamp);
    m_services.jobs.popFront();
    emit m_services.events.trayIconRequested(idleIcon);
}

void WorkerThreads::mailPass(const StopSignal& stop)
{
    // The count is read before the send and handed back when the task is finished, which tells the
    // schedule which request this attempt served.
    const std::optional<std::uint64_t> due = m_services.emailSchedule.pendingSend();
    if (!due)
        return;
    QString error;
    const bool sent = m_services.tasks.SendEmail(error, stop);
    const QString failure = m_services.settings.snapshot().tasks.mail.useMailProgram ? QStringLiteral("MAPI error: ")
                                                                   : QStringLiteral("SMTP/MIME error: ");
    afterAttempt(m_services.emailSchedule, *due, sent, m_mailAttempts, QStringLiteral("E-mail sent successfully."),
                 failure + error, stop);
}

void WorkerThreads::webPass(const StopSignal& stop)
{
    // Returning before the schedule is asked leaves a due publish pending until the start-up phase
    // reaches 3.
    if (m_startupPhase < 3)
        return;
    const std::optional<std::uint64_t> due = m_services.webSchedule.pendingSend();
    if (!due)
        return;
    QString error;
    const PublishOutcome outcome = m_services.tasks.PublishWebPage(error, stop);
    // Success is told only for a page that went somewhere.
    const QString success =
        outcome == PublishOutcome::Published ? QStringLiteral("Web page published successfully.") : QString();
    // An outcome that is neither Published nor Failed counts as success with an empty text: the
    // task is finished and nothing is logged.
    afterAttempt(m_services.webSchedule, *due, outcome != PublishOutcome::Failed, m_webAttempts, success,
                 QStringLiteral("FTP error: ") + error, stop);
}

// A failed send is tried again after 3 passes; the fourth failure gives the task up with one line.
void WorkerThreads::afterAttempt(PcTaskSchedule& task, std::uint64_t dueCount, bool succeeded, int& attempts,
                                 const QString& successText, const QString& failureText, const StopSignal& stop)
{
    if (succeeded) {
        attempts = 0;
        task.finishSend(dueCount);
        if (!successText.isEmpty())
            m_services.eventLog.LogEvent(successText);
        return;
    }
    // The first three failures raise the counter to 1, 2 and 3 and leave the task due, with
    // nothing logged. The fourth logs its own error text, clears the counter for the next task and
    // finishes this one.
    if (++attempts >= triesBeforeGivingUp) {
        m_services.eventLog.LogEvent(failureText);
        attempts = 0;
        task.finishSend(dueCount);
    }
    // This comes on top of the loop's own sleep, so with a pass of one second the next try starts
    // about four seconds after a failure. A stop ends the wait early.
    stop.waitFor(3 * m_pass);
}

} // namespace vireloom
