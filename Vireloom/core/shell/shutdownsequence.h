#pragma once

#include <chrono>
#include <functional>

#include <QStringList>

namespace vireloom {

class WorkerThreads;

/// \brief The wait of the shut-down: the threads are asked to stop, then checked once a step
/// (a second) for eleven steps, with one more step before the wait gives up. Events keep being
/// handled during the wait (user input excluded), so queued echoes and repaints go on.
class ShutdownSequence {
public:
    using Progress = std::function<void(int step)>;

    ShutdownSequence(WorkerThreads& threads, std::chrono::milliseconds step = std::chrono::seconds(1));

    /// \brief Stops the threads; the names of those still running when the wait gave up.
    QStringList run(const Progress& progress);

    static constexpr int checkedSteps = 11;

private:
    void waitOneStep() const;

    WorkerThreads& m_threads;
    const std::chrono::milliseconds m_step;
};

} // namespace vireloom
