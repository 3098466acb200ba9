#include "shutdownsequence.h"

#include <algorithm>
#include <thread>

#include <QCoreApplication>
#include <QDeadlineTimer>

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
        if (step >= checkedSteps)
            break;
    }
    return m_threads.runningThreadNames();
}

// Events are handled in small slices rather than by a nested event loop: after
// QCoreApplication::exit (SIGTERM) a new event loop returns at once and the wait would be lost.
void ShutdownSequence::waitOneStep() const
{
    const QDeadlineTimer deadline(m_step);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        std::this_thread::sleep_for(std::min<std::chrono::nanoseconds>(std::chrono::milliseconds(10),
                                                                      deadline.remainingTimeAsDuration()));
    }
}

} // namespace vireloom
