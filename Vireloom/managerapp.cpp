/*
 * Owns the program's long-lived parts and carries them from start to end: run has InitInstance
 * deal with a second instance, read the settings and start the worker threads, hands control to
 * the caller's panel function, then has ExitInstance stop the threads and save. Signals from the
 * threads pass through ShellEvents and are emitted again on this object's thread. The settings in
 * use live in m_settings, shared by threads and windows; SaveSettings puts them into the file. The
 * notice sink, the access prompt and the progress window are registered at start and withdrawn in
 * the destructor.
 */
#include "managerapp.h"


#include <unistd.h>

#include <QApplication>
#include <QCoreApplication>
#include <QFileDialog>
#include <QGuiApplication>
#include <QThread>

#include "core/logs/datalogjobqueue.h"
#include "core/logs/datalogticker.h"
#include "core/logs/datalogwriter.h"
#include "core/logs/eventlog.h"
#include "core/protocol/datagramexchange.h"
#include "core/protocol/latin1.h"
#include "core/protocol/usernotices.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "core/records/threadwait.h"
#include "core/settings/keychainsecretstore.h"
#include "core/settings/livesettings.h"
#include "core/settings/settingsstore.h"
#include "core/shell/commandline.h"
#include "core/shell/pctasks.h"
#include "core/shell/shellevents.h"
#include "core/shell/shutdownsequence.h"
#include "core/shell/singleinstance.h"
#include "core/shell/terminationsignal.h"
#include "core/shell/workerthreads.h"
#include "core/status/moorwardenhost.h"
#include "core/status/networkhost.h"
#include "core/status/statuslineformatter.h"
#include "core/status/statustext.h"
#include "core/time/localtime.h"
#include "core/time/pctaskschedule.h"
#include "core/time/systemclock.h"

#include "VireloomUdp.h"
#include "access/dlgpasswordprompt.h"
#include "core/panel/historyexporter.h"
#include "core/panel/moorwardendirectory.h"
#include "panel/dlginstance.h"
#include "panel/dlgshutdown.h"
#include "panel/splashwnd.h"
#include "programnoticesink.h"
#include "udpprogressdialog.h"
#include "widgets/messagebox.h"
#include "widgets/msgboxex.h"

namespace vireloom {

namespace {

constexpr std::int64_t oneDay = 86400;

bool askShutdownQuestion(QWidget* parent)
{
    return MessageBox::askYesNo(parent, QStringLiteral("Vireloom"),
                                QStringLiteral("This PC is being used to log data, send periodic e-mail messages, or "
                                               "periodically update a web site.\r\n\r\nTerminating this program "
                                               "will stop these activities.\r\n\r\nAre you sure you want to exit?"),
                                MessageBox::Icon::Warning, QMessageBox::No);
}

QString instanceText()
{
    // The process id as eight upper-case hexadecimal digits, padded with zeros: process 48879
    // gives "0000BEEF". The start and the end line in the event log carry the same text, so the
    // lines of two instances can be told apart.
    return QStringLiteral("%1").arg(static_cast<uint>(::getpid()), 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace

ManagerApp::ManagerApp()
    : ManagerApp(Parts{})
{
}

// A part the caller left out is made here and owned by this object; a part handed in stays the
// caller's and must live as long as this object uses it. Each default is filled in before the
// first object that takes a reference to it, so the order of the steps matters.
ManagerApp::ManagerApp(Parts parts, QObject* parent)
    : QObject(parent)
    , m_parts(std::move(parts))
{
    if (!m_parts.secrets) {
        m_ownSecrets = std::make_unique<KeychainSecretStore>();
        m_parts.secrets = m_ownSecrets.get();
    }
    if (!m_parts.clock) {
        m_ownClock = std::make_unique<SystemClock>();
        m_parts.clock = m_ownClock.get();
    }
    m_reads = std::make_unique<RecordReads>();
    m_moorwarden = std::make_unique<Moorwarden>();
    m_moorwarden->SetHost(this);
    m_moorwarden->SetReads(m_reads.get());
    m_directory = std::make_unique<MoorwardenDirectory>(*m_moorwarden);
    if (!m_parts.network) {
        m_ownNetwork = std::make_unique<MoorwardenHost>(*m_moorwarden);
        m_parts.network = m_ownNetwork.get();
    }
    if (!m_parts.instancePrompt)
        m_parts.instancePrompt = [] { return DlgInstance::ask(); };
    if (!m_parts.shutdownQuestion)
        m_parts.shutdownQuestion = askShutdownQuestion;
    if (m_parts.settingsFile.isEmpty())
        m_parts.settingsFile = SettingsStore::defaultFilePath();

    m_events = std::make_unique<ShellEvents>();
    m_settings = std::make_unique<LiveSettings>();
    m_store = std::make_unique<SettingsStore>(m_parts.settingsFile, *m_parts.secrets);
    // The log gets a function for its folder, not the folder itself, because the settings are read
    // only later, in InitInstance, and can change while the program runs.
    m_eventLog = std::make_unique<EventLog>(
        *m_parts.clock, [this] { return m_settings->snapshot().tasks.logFolder; },
        [events = m_events.get()](const QString& line) { emit events->eventLineAppended(line); });
    m_statusText = std::make_unique<StatusText>();
    m_jobs = std::make_unique<DataLogJobQueue>();
    m_ticker = std::make_unique<DataLogTicker>();
    m_writer = std::make_unique<DataLogWriter>(*m_parts.network, *m_settings, *m_eventLog);
    if (!m_parts.tasks) {
        m_ownTasks = std::make_unique<PcTasks>(*m_parts.network, *m_settings, *m_ticker, *m_parts.clock, *m_eventLog);
        m_parts.tasks = m_ownTasks.get();
    }
    m_webSchedule = std::make_unique<PcTaskSchedule>();
    m_emailSchedule = std::make_unique<PcTaskSchedule>();
    // Made after the services it refers to, the replaced parts among them. No thread is started
    // here; that waits for ControlThreads in InitInstance.
    m_threads = std::make_unique<WorkerThreads>(
        WorkerServices{*m_parts.clock, *m_settings, *m_eventLog, *m_jobs, *m_ticker, *m_writer, *m_webSchedule,
                       *m_emailSchedule, *m_parts.network, *m_parts.tasks, *m_events},
        m_parts.threadPass);
    m_instance = new SingleInstance(m_parts.instanceName, this);
    connectEvents();
}

ManagerApp::~ManagerApp()
{
    // The threads go first, while the services they refer to still exist. Only then are the
    // prompt, the notice sink and the progress window withdrawn, which a running thread might
    // still ask for.
    m_threads.reset();
    removeUserInterfaceRoads();
}

// Worker threads emit on ShellEvents; the queued hop puts every signal on this object's thread.
void ManagerApp::connectEvents()
{
    connect(m_events.get(), &ShellEvents::eventLineAppended, this, &ManagerApp::eventLineAppended,
            Qt::QueuedConnection);
    connect(m_events.get(), &ShellEvents::trayIconRequested, this, &ManagerApp::trayIconRequested,
            Qt::QueuedConnection);
    connect(m_events.get(), &ShellEvents::pollFinished, this, &ManagerApp::pollFinished, Qt::QueuedConnection);
    connect(m_events.get(), &ShellEvents::statusTextChanged, this, &ManagerApp::statusTextChanged,
            Qt::QueuedConnection);
    connect(m_events.get(), &ShellEvents::refreshViewRequested, this, &ManagerApp::refreshViewRequested,
            Qt::QueuedConnection);
    connect(m_instance, &SingleInstance::showRequested, this, &ManagerApp::showRemoteIoRequested);
    // A logout asks the session to save; the settings are written then too, so nothing is lost.
    if (auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(gui, &QGuiApplication::commitDataRequest, this, [this] { SaveSettings(); });
}

// Returns the panel function's result, or 0 without such a function. When InitInstance refuses the
// start, 0 comes back at once and ExitInstance is skipped: no thread was started and no settings
// were read, so there is nothing to stop or save.
int ManagerApp::run(const QStringList& arguments, const ControlPanelRun& controlPanel)
{
    if (!InitInstance(arguments))
        return 0;
    if (m_parts.showSplash) {
        m_splash = std::make_unique<SplashWnd>();
        m_splash->Show();
    }
    const int result = controlPanel ? controlPanel(*this) : 0;
    ExitInstance();
    return result;
}

bool ManagerApp::InitInstance(const QStringList& arguments)
{
    if (!passSingleInstanceCheck())
        return false;
    installUserInterfaceRoads();
    // Settings first: a thread started earlier could take a data-log name before "Log folder" is known.
    readSettings();
    // The ticker and both schedules start from one common moment, 86400 seconds back: with a clock
    // at 1700000000 that is 1699913600. This and the two thread states below are set before the
    // threads start, so no thread sees them unset.
    const std::int64_t dayAgo = m_parts.clock->now() - oneDay;
    m_ticker->resetStamp(dayAgo);
    m_emailSchedule->resetBase(dayAgo);
    m_webSchedule->resetBase(dayAgo);
    m_threads->setRemoteIoShown(false);
    m_threads->setStartupPhase(0);
    m_threads->ControlThreads(WorkerThreads::startAll);
    LogEvent(QStringLiteral("Vireloom started (instance = %1).").arg(instanceText()));
    m_fullMode = CommandLine::isFullMode(arguments);
    // Listening begins only once this instance is certain to run, so a start that was turned down
    // never takes show requests from others.
    m_instance->listen();
    m_termination = new TerminationSignal(this);
    connect(m_termination, &TerminationSignal::terminationRequested, this, &ManagerApp::onTerminationRequested);
    return true;
}

// True lets the start go on. With no other instance there is no question; otherwise New starts a
// further instance, Current brings up the running one and ends this start, and any other answer
// just ends it.
bool ManagerApp::passSingleInstanceCheck()
{
    if (!m_instance->otherInstanceRunning())
        return true;
    const int answer = m_parts.instancePrompt();
    if (answer == DlgInstance::Current)
        m_instance->askOtherToShow();
    return answer == DlgInstance::New;
}

// What the core and the transport ask of the program's windows: the message boxes and event-log
// lines of the notices, the password dialog of the access check, and the progress window of the
// transport's "Progress" forms (which also keeps the windows painted while those wait).
void ManagerApp::installUserInterfaceRoads()
{
    // The sink and, further down, the progress window are registered as plain pointers outside
    // this object, so removeUserInterfaceRoads has to withdraw them before they are destroyed.
    m_noticeSink = std::make_unique<ProgramNoticeSink>(*this);
    UserNotices::setSink(m_noticeSink.get());
    if (!m_parts.accessPrompt) {
        m_ownAccessPrompt = std::make_unique<DlgPasswordPrompt>();
        m_parts.accessPrompt = m_ownAccessPrompt.get();
    }
    m_moorwarden->SetAccessPrompt(m_parts.accessPrompt);
    m_progressWindow = std::make_unique<UdpProgressDialog>();
    Udp_SetProgressView(m_progressWindow.get());
}

// Each pointer is withdrawn before its object is deleted, so nobody is left holding a dead one.
// The checks cover a start that was refused, where nothing had been installed; the destructor runs
// this in that case too.
void ManagerApp::removeUserInterfaceRoads()
{
    if (m_progressWindow) {
        Udp_SetProgressView(nullptr);
        m_progressWindow.reset();
    }
    m_moorwarden->SetAccessPrompt(nullptr);
    if (m_noticeSink) {
        UserNotices::setSink(nullptr);
        m_noticeSink.reset();
    }
}

void ManagerApp::readSettings()
{
    QStringList notices;
    const std::optional<AppSettings> read = m_store->read(notices);
    m_settings->replace(read.value_or(AppSettings()));
    // Only settings read in this run are written back: a file that could not be read keeps the
    // user's list and folders, and the program runs on the defaults in memory.
    m_settingsRead = true;
    m_settingsWritable = read.has_value();
    // Logged only after the settings were replaced, so that the event log already finds the folder
    // just read.
    logNotices(notices);
    if (!read)
        MessageBox::critical(nullptr, QStringLiteral("Vireloom : error"),
                             SettingsStore::unreadableNotice(m_parts.settingsFile));
}

// Threads get the shut-down's bound to end (unless the shut-down already waited for them), so no
// thread is cut off in the middle of a write when the process ends.
int ManagerApp::ExitInstance()
{
    // When ShutDown already waited in vain, a second wait would only delay the end.
    if (!m_threadsLeftRunning) {
        const QStringList running = ShutdownSequence(*m_threads, m_parts.shutdownStep).run([](int) {});
        if (!running.isEmpty()) {
            m_threadsLeftRunning = true;
            LogEvent(QStringLiteral("Threads still running at exit: %1.").arg(running.join(QStringLiteral(", "))));
        }
    }
    // Saving comes after the wait for the threads, so a change they made late, such as a
    // controller list whose queued save no longer got its turn, is still written.
    SaveSettings();
    if (m_settingsRead)
        LogEvent(QStringLiteral("Vireloom terminated (instance = %1).").arg(instanceText()));
    return 0;
}

void ManagerApp::SaveSettings()
{
    // False until readSettings succeeded, so a save asked for earlier, or after an unreadable
    // file, writes nothing.
    if (!m_settingsWritable)
        return;
    QStringList notices;
    m_store->write(m_settings->snapshot(), notices);
    logNotices(notices);
}

void ManagerApp::logNotices(const QStringList& notices)
{
    for (const QString& notice : notices)
        LogEvent(notice);
}

// SIGTERM: write what could be lost first, then end every event loop so the end runs in order.
void ManagerApp::onTerminationRequested()
{
    SaveSettings();
    QCoreApplication::exit(0);
}

// Returns 0 when the user chose to stay, before anything was closed or stopped, and 1 otherwise,
// even if some threads did not end in time. The question appears only while a PC task is on.
// Settings are not saved here; ExitInstance does that once the panel function has returned.
int ManagerApp::ShutDown(QWidget* parent)
{
    if (m_settings->snapshot().tasks.anyPcTaskOn() && !m_parts.shutdownQuestion(parent))
        return 0;
    emit closeChildDialogsRequested();
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    DlgShutdown progress(parent);
    progress.show();
    const QStringList running = ShutdownSequence(*m_threads, m_parts.shutdownStep).run([&](int step) {
        progress.setStep(step);
    });
    progress.close();
    QGuiApplication::restoreOverrideCursor();
    if (!running.isEmpty()) {
        // Makes ExitInstance skip its own wait and, through threadsLeftRunning, makes main end the
        // process without running this object's destructor.
        m_threadsLeftRunning = true;
        LogEvent(QStringLiteral("Threads still running at shut-down: %1.").arg(running.join(QStringLiteral(", "))));
    }
    return 1;
}

// The flag stays set once a wait ran out, even if the thread ends later; the second test catches
// threads that are running now. So false means that no wait failed and that all threads have
// stopped.
bool ManagerApp::threadsLeftRunning() const
{
    return m_threadsLeftRunning || !m_threads->AllThreadsStopped();
}

AppSettings ManagerApp::settings() const
{
    return m_settings->snapshot();
}

void ManagerApp::applySettings(const AppSettings& settings)
{
    // The new values are in force for the threads before the file is written, and they stay in
    // force when SaveSettings is barred from writing.
    m_settings->replace(settings);
    SaveSettings();
}

void ManagerApp::LogEvent(const QString& text)
{
    m_eventLog->LogEvent(text);
}

void ManagerApp::SetStatusText(const QString& text)
{
    // Stored before the signal, since the signal carries no text and receivers fetch it with
    // statusText(). The signal is queued, so after two quick calls both deliveries may find the
    // second text.
    m_statusText->set(text);
    emit m_events->statusTextChanged();
}

QString ManagerApp::statusText() const
{
    return m_statusText->get();
}

// Appends to the text instead of replacing it, and builds the e-mail status from the network and
// the clock; the line kept by SetStatusText is not part of it.
void ManagerApp::GetStatusText(QString& text)
{
    text += StatusLineFormatter::emailStatusText(m_parts.network->refreshedStatus(), m_parts.clock->now());
}

QString ManagerApp::GetDataLogFileName() const
{
    return DataLogTicker::DataLogFileNameFor(m_settings->snapshot().tasks.logFolder, LocalTime::of(m_parts.clock->now()));
}

// Asks the ticker in use, whereas GetDataLogFileName works out a name from the folder and the
// present time alone.
QString ManagerApp::currentDataLogFile() const
{
    return m_ticker->currentFileOrToday(m_parts.clock->now(), m_settings->snapshot().tasks.logFolder);
}

void ManagerApp::ControlThreads(std::uint32_t mask)
{
    m_threads->ControlThreads(mask);
}

bool ManagerApp::AllThreadsStopped() const
{
    return m_threads->AllThreadsStopped();
}

int ManagerApp::DataLogTick()
{
    return m_threads->DataLogTick();
}

int ManagerApp::ScheduleWebPublish(QString& text)
{
    return m_threads->ScheduleWebPublish(text);
}

int ManagerApp::ScheduleEmail(QString& text)
{
    return m_threads->ScheduleEmail(text);
}

void ManagerApp::requestPublishNow()
{
    // The request must be noted before the schedule is run, or this pass would not know of it. The
    // text it returns is of no use here; requestEmailNow works the same way.
    m_webSchedule->requestNow();
    QString unused;
    ScheduleWebPublish(unused);
}

void ManagerApp::requestEmailNow()
{
    m_emailSchedule->requestNow();
    QString unused;
    ScheduleEmail(unused);
}

void ManagerApp::raisePollNow()
{
    m_threads->raisePollNow();
}

void ManagerApp::setRemoteIoShown(bool shown)
{
    m_threads->setRemoteIoShown(shown);
}

int ManagerApp::remoteIoPollInterval() const
{
    return m_settings->snapshot().remoteIoPollInterval;
}

// Changes this one field in memory and leaves the others as they are; it reaches the file with the
// next SaveSettings.
void ManagerApp::setRemoteIoPollInterval(int seconds)
{
    m_settings->update([seconds](AppSettings& settings) { settings.remoteIoPollInterval = seconds; });
}

int ManagerApp::startupPhase() const
{
    return m_threads->startupPhase();
}

void ManagerApp::setStartupPhase(int phase)
{
    m_threads->setStartupPhase(phase);
}

void ManagerApp::hideSplash()
{
    // The splash window exists only when the parts asked for it. It is hidden, not deleted, so a
    // repeated call does no harm.
    if (m_splash)
        m_splash->hide();
}

ControllerDirectory& ManagerApp::controllers()
{
    return *m_directory;
}

Moorwarden& ManagerApp::network()
{
    return *m_moorwarden;
}

int ManagerApp::Transact(const std::string& addressText, const std::string& request, std::string& reply,
                         int timeoutMs, int tries)
{
    // WaitOfThisThread() is evaluated on the caller's thread, so the exchange waits in the way
    // that fits whoever called.
    return addressTransact(addressText, request, reply, timeoutMs, tries, WaitOfThisThread());
}

int ManagerApp::ExportHistoryLog(int controllerIndex)
{
    // Without an exporter nothing is done and the result is 0, as in RebuildHistory.
    return m_historyExporter != nullptr ? m_historyExporter->ExportHistoryLog(controllerIndex) : 0;
}

int ManagerApp::RebuildHistory(int flags)
{
    return m_historyExporter != nullptr ? m_historyExporter->RebuildHistory(flags) : 0;
}

bool ManagerApp::ConfirmBox(const QString& text, const QString& caption, int seconds)
{
    return MessageBox::timedConfirm(QApplication::activeWindow(), caption, text, seconds) == MsgBoxEx::ResultOk;
}

// A positive code sets the wait cursor, a negative one takes it back, and 0 sets it again on top
// without changing the depth. Qt stacks override cursors, so calls must be paired: after 1, 1, -1
// the depth is 1 and the cursor still waits. The depth check keeps a surplus -1 from taking away a
// cursor set elsewhere, as in ShutDown.
void ManagerApp::DoWaitCursor(int code)
{
    if (!onUserInterfaceThread())
        return;
    if (code > 0) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
        ++m_waitCursorDepth;
    } else if (code < 0 && m_waitCursorDepth > 0) {
        QGuiApplication::restoreOverrideCursor();
        --m_waitCursorDepth;
    } else if (code == 0 && m_waitCursorDepth > 0) {
        QGuiApplication::changeOverrideCursor(Qt::WaitCursor);
    }
}

bool ManagerApp::onUserInterfaceThread() const
{
    // Relies on this object living on the thread that runs the windows, as it does when main
    // creates it.
    return QThread::currentThread() == thread();
}

// Returns 1 with the path filled in, or 0 with the path untouched when the user declined or picked
// no folder. Without a parent there is no question, and the path is given even if the folder is
// empty.
int ManagerApp::EventLogPath(QString& path, QWidget* parent)
{
    if (m_settings->snapshot().tasks.logFolder.isEmpty() && parent) {
        if (!MessageBox::askYesNo(parent, QStringLiteral("Vireloom"),
                                  QStringLiteral("The log directory is not specified.\r\n\r\nWould you like to "
                                                 "select it now?"),
                                  MessageBox::Icon::Warning))
            return 0;
        const QString folder = QFileDialog::getExistingDirectory(parent, QStringLiteral("Select the log directory."));
        if (folder.isEmpty())
            return 0;
        m_settings->update([&](AppSettings& settings) { settings.tasks.logFolder = folder; });
        SaveSettings();
    }
    // Asked only after the chosen folder is in the settings, because the event log takes its
    // folder from there.
    path = m_eventLog->path();
    return 1;
}

void ManagerApp::SetStatusText(const std::string& text)
{
    SetStatusText(latin1(text));
}

std::vector<std::string> ManagerApp::ControllerList() const
{
    return latin1Bytes(m_settings->snapshot().controllerList);
}

// The list is written at once; a change made off the user-interface thread is written from there.
void ManagerApp::SetControllerList(const std::vector<std::string>& entries)
{
    const QStringList list = latin1(entries);
    m_settings->update([&](AppSettings& settings) { settings.controllerList = list; });
    // Off the user-interface thread the call returns before the file is written; the list in
    // memory is already the new one by then.
    if (onUserInterfaceThread())
        SaveSettings();
    else
        QMetaObject::invokeMethod(this, [this] { SaveSettings(); }, Qt::QueuedConnection);
}

void ManagerApp::PostRefreshView(int kind)
{
    // Goes through ShellEvents, so a worker thread may call this; the view hears of it later, on
    // this object's thread.
    emit m_events->refreshViewRequested(kind);
}

void ManagerApp::BeginWaitCursor()
{
    DoWaitCursor(1);
}

void ManagerApp::EndWaitCursor()
{
    DoWaitCursor(-1);
}

// The transport's own window: the records' long waits look like the dialogs' exchanges.
void ManagerApp::BeginProgress(const std::string& address)
{
    // Does nothing on a worker thread, where no window may be touched, or when no progress window
    // is installed. EndProgress makes the same test, so a pair of calls on one thread is either
    // shown or skipped as a whole.
    if (onUserInterfaceThread() && m_progressWindow)
        m_progressWindow->begin(address, 1);
}

void ManagerApp::EndProgress()
{
    if (onUserInterfaceThread() && m_progressWindow)
        m_progressWindow->end();
}


} // namespace vireloom
