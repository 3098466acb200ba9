#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "core/panel/controlpanelhost.h"
#include "core/records/recordhost.h"
#include "core/settings/appsettings.h"

class QWidget;

namespace vireloom {

class AccessPrompt;
class Clock;
class ControllerDirectory;
class DataLogJobQueue;
class DataLogTicker;
class DataLogWriter;
class EventLog;
class LiveSettings;
class Moorwarden;
class NetworkHost;
class PcTaskRunner;
class PcTaskSchedule;
class ProgramNoticeSink;
class RecordReads;
class SecretStore;
class SettingsStore;
class ShellEvents;
class SingleInstance;
class SplashWnd;
class StatusText;
class TerminationSignal;
class UdpProgressDialog;
class WorkerThreads;

/// \brief The application object and composition root. It owns the settings, the worker threads,
/// the event log, the PC data log, the PC-task schedules and the status text, and keeps the
/// program's operation names as thin forwards to the core classes that do the work.
///
/// Windows hang off it: they call its operations on the user-interface thread and connect to its
/// signals, which always arrive on the user-interface thread (the worker threads' news is queued).
/// `LogEvent`, `SetStatusText`, `statusText` and `settings` may be called from any thread.
///
/// It is the records' host (status text, controller list, refresh notices, wait cursor) and the
/// Control Panel's host (mode, start-up phase, splash, controllers, shut-down).
class ManagerApp : public QObject, public RecordHost, public ControlPanelHost {
    Q_OBJECT
public:
    /// \brief The second-instance prompt: 1 "Current", 6 "New", anything else "Cancel".
    using InstancePrompt = std::function<int()>;
    /// \brief The shut-down question (when a PC task is on); true only for "Yes".
    using ShutdownQuestion = std::function<bool(QWidget* parent)>;
    /// \brief The program's life between start-up and end: the Control Panel's modal run.
    using ControlPanelRun = std::function<int(ManagerApp& app)>;

    /// \brief What the application is built from. Every part left empty gets the real one; tests
    /// put fakes in (a settings file of their own, an in-memory secret store, a fake clock, ...).
    struct Parts {
        QString settingsFile;
        SecretStore* secrets = nullptr;
        const Clock* clock = nullptr;
        NetworkHost* network = nullptr;
        PcTaskRunner* tasks = nullptr;
        QString instanceName;
        InstancePrompt instancePrompt;
        ShutdownQuestion shutdownQuestion;
        /// Asks for a protected controller's passwords; empty: the password dialog.
        AccessPrompt* accessPrompt = nullptr;
        std::chrono::milliseconds threadPass = std::chrono::seconds(1);
        std::chrono::milliseconds shutdownStep = std::chrono::seconds(1);
        bool showSplash = true;
    };

    /// \brief The real program: every part the real one.
    ManagerApp();
    explicit ManagerApp(Parts parts, QObject* parent = nullptr);
    /// \brief Waits for the worker threads; when `threadsLeftRunning()`, end the process instead.
    ~ManagerApp() override;

    // --- life ---------------------------------------------------------------------------------
    /// \brief Start-up, the Control Panel's run, then the end; the run's result.
    int run(const QStringList& arguments, const ControlPanelRun& controlPanel);
    /// \brief Start-up: the single-instance check, the user-interface roads of the core (notices,
    /// password prompt, the transport's progress window), the settings, the threads, the command
    /// line. False when this copy is to end at once (it then wrote nothing and started no thread).
    bool InitInstance(const QStringList& arguments);
    /// \brief The end: the threads get the shut-down's bound to stop (unless the shut-down waited
    /// already), then the settings are written (when read in this run) and the stop line.
    int ExitInstance();
    /// \brief The shut-down: asks when a PC task is on, then stops the threads behind the progress
    /// window (at most 12 one-second steps). 1 when the program may end, 0 when the user declined.
    int ShutDown(QWidget* parent) override;
    /// \brief True when a thread did not end within the shut-down's bound; the process must then
    /// end without waiting for it (see main.cpp).
    bool threadsLeftRunning() const;

    // --- settings -----------------------------------------------------------------------------
    /// \brief A copy of every setting.
    AppSettings settings() const;
    /// \brief Replaces the settings (a settings dialog's OK) and writes them at once.
    void applySettings(const AppSettings& settings);
    /// \brief Writes the settings now (when they were read in this run, from a file that could be read).
    void SaveSettings();
    /// \brief The settings file; windows that keep a section of their own write it there.
    QString settingsFilePath() const { return m_parts.settingsFile; }
    /// \brief False when the settings file could not be read at start-up: nothing may write over it.
    bool settingsWritable() const { return m_settingsWritable; }
    /// \brief The path of the event log; with an empty "Log folder" and a parent, asks for a
    /// folder first ("No" or a cancelled choice: 0).
    int EventLogPath(QString& path, QWidget* parent);
    /// \brief The PC's clock, the one the schedules and stamped files use.
    const Clock& clock() const { return *m_parts.clock; }

    // --- network ----------------------------------------------------------------------------
    /// \brief The network manager with its controller records.
    Moorwarden& network();
    /// \brief One exchange with an address, retried; bytes of the first answer, 0 when none came.
    int Transact(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                 int tries);
    /// \brief The History window's export of the controller's whole log, as HistoryExporter
    /// answers it: only 1 means every record was saved; 0 without a Control Panel.
    int ExportHistoryLog(int controllerIndex);
    /// \brief The History window rebuilds its view (the rebuild-history message, sent); 0
    /// without a Control Panel.
    int RebuildHistory(int flags);

    // --- services for the windows (user-interface thread) --------------------------------------
    /// \brief The timed confirmation box; true only when it ends with OK.
    bool ConfirmBox(const QString& text, const QString& caption, int seconds);
    /// \brief Wait cursor: 1 shows it, -1 takes one back, 0 restores it after a modal box.
    void DoWaitCursor(int code);
    bool waitCursorShown() const { return m_waitCursorDepth > 0; }

    // --- RecordHost ---------------------------------------------------------------------------
    void SetStatusText(const std::string& text) override;
    std::vector<std::string> ControllerList() const override;
    void SetControllerList(const std::vector<std::string>& entries) override;
    void PostRefreshView(int kind) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void BeginProgress(const std::string& address) override;
    void EndProgress() override;

    // --- ControlPanelHost ---------------------------------------------------------------------
    bool isFullMode() const override { return m_fullMode; }
    int startupPhase() const override;
    void setStartupPhase(int phase) override;
    void hideSplash() override;
    ControllerDirectory& controllers() override;
    void SetHistoryExporter(HistoryExporter* exporter) override { m_historyExporter = exporter; }

    // --- event log, status text, data log -----------------------------------------------------
    /// \brief Appends an entry to the event log; the activity box gets it through eventLineAppended.
    void LogEvent(const QString& text);
    /// \brief Stores the status text; statusTextChanged follows on the user-interface thread.
    void SetStatusText(const QString& text);
    QString statusText() const;
    /// \brief The status text of the e-mails: every controller's plain line, "*** ALARM ***\r\n"
    /// in front when a controller is in alarm.
    void GetStatusText(QString& text);
    /// \brief Today's data-log file name (it does not change the file in use).
    QString GetDataLogFileName() const;
    /// \brief The data-log file in use, else today's (the e-mail attachment).
    QString currentDataLogFile() const;

    // --- threads and schedules ----------------------------------------------------------------
    /// \brief Starts (0x01, 0x04, 0x10, 0x40) and stops (0x02, 0x08, 0x20, 0x80) the threads.
    void ControlThreads(std::uint32_t mask);
    bool AllThreadsStopped() const;
    int DataLogTick();
    int ScheduleWebPublish(QString& text);
    int ScheduleEmail(QString& text);
    /// \brief "Publish now": raises the immediate request and runs the schedule.
    void requestPublishNow();
    /// \brief "E-mail now": raises the immediate request and runs the schedule.
    void requestEmailNow();
    /// \brief A poll is due (the Remote I/O window's timer).
    void raisePollNow();
    /// \brief The Remote I/O window was shown or hidden.
    void setRemoteIoShown(bool shown);
    /// \brief The Remote I/O poll interval in seconds, as stored (the window guards it at its use).
    int remoteIoPollInterval() const;
    /// \brief Changes the Remote I/O poll interval in memory; it is written with the settings.
    void setRemoteIoPollInterval(int seconds);

signals:
    /// \brief An event-log line for the Control Panel's activity box.
    void eventLineAppended(const QString& line);
    /// \brief The tray icon to show (128 idle, 170 data log, 171 poll).
    void trayIconRequested(int iconId);
    /// \brief A poll got answers: the Remote I/O window redraws.
    void pollFinished();
    /// \brief The status text changed; read it with statusText().
    void statusTextChanged();
    /// \brief A second copy asked this one to show its Remote I/O window.
    void showRemoteIoRequested();
    /// \brief The records changed (kind 1: miss counters); the windows redraw.
    void refreshViewRequested(int kind);
    /// \brief The shut-down begins: the History and Process windows close their sub-dialogs.
    void closeChildDialogsRequested();

private:
    bool passSingleInstanceCheck();
    void installUserInterfaceRoads();
    void removeUserInterfaceRoads();
    void readSettings();
    void logNotices(const QStringList& notices);
    void onTerminationRequested();
    void connectEvents();
    bool onUserInterfaceThread() const;

    Parts m_parts;
    std::unique_ptr<RecordReads> m_reads;
    std::unique_ptr<Moorwarden> m_moorwarden;
    std::unique_ptr<SecretStore> m_ownSecrets;
    std::unique_ptr<Clock> m_ownClock;
    std::unique_ptr<NetworkHost> m_ownNetwork;
    std::unique_ptr<PcTaskRunner> m_ownTasks;
    std::unique_ptr<ShellEvents> m_events;
    std::unique_ptr<LiveSettings> m_settings;
    std::unique_ptr<SettingsStore> m_store;
    std::unique_ptr<EventLog> m_eventLog;
    std::unique_ptr<StatusText> m_statusText;
    std::unique_ptr<DataLogJobQueue> m_jobs;
    std::unique_ptr<DataLogTicker> m_ticker;
    std::unique_ptr<DataLogWriter> m_writer;
    std::unique_ptr<PcTaskSchedule> m_webSchedule;
    std::unique_ptr<PcTaskSchedule> m_emailSchedule;
    std::unique_ptr<WorkerThreads> m_threads;
    std::unique_ptr<ControllerDirectory> m_directory;
    std::unique_ptr<SplashWnd> m_splash;
    std::unique_ptr<ProgramNoticeSink> m_noticeSink;
    std::unique_ptr<AccessPrompt> m_ownAccessPrompt;
    std::unique_ptr<UdpProgressDialog> m_progressWindow;
    SingleInstance* m_instance = nullptr;
    TerminationSignal* m_termination = nullptr;
    bool m_settingsRead = false;
    bool m_settingsWritable = false; ///< read in this run from a readable file (or none)
    bool m_fullMode = false;
    bool m_threadsLeftRunning = false;
    int m_waitCursorDepth = 0;
    HistoryExporter* m_historyExporter = nullptr;
};

} // namespace vireloom
