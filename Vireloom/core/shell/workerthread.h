#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include <QString>

#include "core/time/stopsignal.h"

namespace vireloom {

/// \brief One worker thread: a loop body run on a std::thread until its stop signal is raised.
/// Its bit of the shared running mask is set before the thread is created (so a stop asked at
/// once is never lost) and cleared by the thread as it ends. Nothing is ever killed.
class WorkerThread {
public:
    using Body = std::function<void(const StopSignal& stop)>;

    WorkerThread(QString name, std::uint32_t runningBit, std::atomic<std::uint32_t>& runningMask, Body body);
    /// \brief Asks the thread to stop and waits for it.
    ~WorkerThread();
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    /// \brief Starts the thread unless it runs already.
    void start();
    /// \brief Raises the stop signal; the thread ends at its next wait.
    void requestStop();
    bool running() const;
    /// \brief Waits for a thread that has been asked to stop.
    void join();
    const QString& name() const { return m_name; }

private:
    const QString m_name;
    const std::uint32_t m_runningBit;
    std::atomic<std::uint32_t>& m_runningMask;
    Body m_body;
    StopSignal m_stop;
    std::thread m_thread;
};

} // namespace vireloom
