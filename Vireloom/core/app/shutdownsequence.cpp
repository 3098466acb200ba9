/*
 * Asks all worker threads to stop, then waits in steps and returns the names of those still
 * running.
 */
#include "shutdownsequence.h"

#include <QEventLoop>
#include <QTimer>

#include "workerthreads.h"

namespace vireloom {

ShutdownSequence::ShutdownSequence(WorkerThreads& threads, std::chrono::milliseconds step)
    : m_threads(threads)
    , m_step(step)
{
}

QStringList ShutdownSequence::run(const Progress& progress)
{
    m_threads.ControlThreads(WorkerThreads::stopAll);
    for (int step = 0; !m_threads.AllThreadsStopped(); ++step) {
        progress(step);
        waitOneStep();
        // Tested after the wait, so a checkedSteps of 3 would allow four waits, steps 0 to 3.
        if (step >= checkedSteps)
            break;
    }
    return m_threads.runningThreadNames();
}

void ShutdownSequence::waitOneStep() const
{
    QEventLoop loop;
    QTimer::singleShot(m_step, &loop, &QEventLoop::quit);
    // Timers and queued signals still run during the wait; user input is held back.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

} // namespace vireloom
