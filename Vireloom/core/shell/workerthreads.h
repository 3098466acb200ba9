#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>

#include <QString>
#include <QStringList>

namespace vireloom {

class Clock;
class DataLogJobQueue;
class DataLogTicker;
class DataLogWriter;
class EventLog;
class LiveSettings;
class NetworkHost;
class PcTaskRunner;
class PcTaskSchedule;
class ShellEvents;
class StopSignal;
class WorkerThread;

/// \brief What the worker threads work with; every part outlives the threads.
struct WorkerServices {
    const Clock& clock;
    const LiveSettings& settings;
    EventLog& eventLog;
    DataLogJobQueue& jobs;
    DataLogTicker& ticker;
    DataLogWriter& writer;
    PcTaskSchedule& webSchedule;
    PcTaskSchedule& emailSchedule;
    NetworkHost& network;
    PcTaskRunner& tasks;
    ShellEvents& events;
};

/// \brief The background work of the program: the poll thread, the log-writer thread, the e-mail
/// thread and the web thread, plus the schedule loop that runs the PC data-log tick and the two
/// schedulers once a second. The schedule loop has a thread of its own, started and stopped with
/// the poll thread, so that no poll, however long, can make a schedule miss its slot.
class WorkerThreads {
public:
    /// Running-mask bits of the threads.
    enum Bit : std::uint32_t { PollBit = 1, LogWriterBit = 2, MailBit = 4, WebBit = 8, ScheduleBit = 16 };
    /// Thread start and stop masks of `ControlThreads`.
    static constexpr std::uint32_t startAll = 0x55;
    static constexpr std::uint32_t stopAll = 0xAA;
    static constexpr int pollFlags = 0x8F00;

    explicit WorkerThreads(WorkerServices services, std::chrono::milliseconds pass = std::chrono::seconds(1));
    /// \brief Stops every thread and waits for it.
    ~WorkerThreads();

    /// \brief Bits 0x01, 0x04, 0x10, 0x40 start the poll, log-writer, e-mail and web threads;
    /// 0x02, 0x08, 0x20, 0x80 ask them to stop (they end at their next wait; none is killed).
    void ControlThreads(std::uint32_t mask);
    /// \brief True when no thread runs.
    bool AllThreadsStopped() const { return m_runningMask.load() == 0; }
    /// \brief The names of the threads still running.
    QStringList runningThreadNames() const;
    /// \brief Waits for every thread that has been asked to stop (blocks until they end).
    void joinAll();

    /// \brief A poll of all controllers is due (the Remote I/O window's timer).
    void raisePollNow() { m_pollNow = true; }
    bool pollNowRaised() const { return m_pollNow.load(); }
    /// \brief The Remote I/O window is shown (set on show, cleared on hide and close).
    void setRemoteIoShown(bool shown) { m_remoteIoShown = shown; }
    /// \brief The Control Panel's start-up phase; the web thread publishes from 3 on.
    void setStartupPhase(int phase) { m_startupPhase = phase; }
    int startupPhase() const { return m_startupPhase.load(); }

    /// \brief Queues a PC data-log job when one is due; 1 when it did.
    int DataLogTick();
    /// \brief Evaluates the publishing schedule; always 1, the string emptied.
    int ScheduleWebPublish(QString& text);
    /// \brief Evaluates the e-mail schedule; always 1, the string emptied.
    int ScheduleEmail(QString& text);

private:
    void schedule(PcTaskSchedule& task, bool periodicOn, int periodHours);
    using Pass = void (WorkerThreads::*)(const StopSignal& stop);
    using End = void (WorkerThreads::*)();
    enum class FirstStep { Work, Wait };

    void pollPass(const StopSignal& stop);
    void pollEnd();
    void schedulePass(const StopSignal& stop);
    void logWriterPass(const StopSignal& stop);
    void mailPass(const StopSignal& stop);
    void webPass(const StopSignal& stop);
    void afterAttempt(PcTaskSchedule& task, std::uint64_t dueCount, bool succeeded, int& attempts,
                      const QString& successText, const QString& failureText, const StopSignal& stop);
    std::unique_ptr<WorkerThread> makeThread(const QString& name, std::uint32_t bit, Pass pass,
                                             FirstStep first = FirstStep::Work, End end = nullptr);

    WorkerServices m_services;
    const std::chrono::milliseconds m_pass;
    std::atomic<std::uint32_t> m_runningMask{0};
    std::atomic<bool> m_pollNow{false};
    std::atomic<bool> m_remoteIoShown{false};
    std::atomic<int> m_startupPhase{0};
    std::atomic<bool> m_queueOverflowReported{false};
    int m_mailAttempts = 0; ///< e-mail thread only
    int m_webAttempts = 0;  ///< web thread only
    // Threads last: they stop and are joined before anything they use goes away.
    std::unique_ptr<WorkerThread> m_pollThread;
    std::unique_ptr<WorkerThread> m_scheduleThread;
    std::unique_ptr<WorkerThread> m_logWriterThread;
    std::unique_ptr<WorkerThread> m_mailThread;
    std::unique_ptr<WorkerThread> m_webThread;
};

} // namespace vireloom
