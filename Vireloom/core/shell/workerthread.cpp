/*
 * Runs a body on a restartable thread whose bit in the shared mask, not the std::thread itself,
 * tells whether it runs.
 */
#include "workerthread.h"

namespace vireloom {

WorkerThread::WorkerThread(QString name, std::uint32_t runningBit, std::atomic<std::uint32_t>& runningMask,
                           Body body)
    : m_name(std::move(name))
    , m_runningBit(runningBit)
    , m_runningMask(runningMask)
    , m_body(std::move(body))
{
}

WorkerThread::~WorkerThread()
{
    requestStop();
    join();
}

void WorkerThread::start()
{
    if (running())
        return;
    // A thread that has ended is still joinable, and assigning over a joinable std::thread
    // terminates the program, so the old one is joined first.
    join();
    m_stop.reset();
    m_runningMask.fetch_or(m_runningBit);
    m_thread = std::thread([this] {
        m_body(m_stop);
        m_runningMask.fetch_and(~m_runningBit);
    });
}

void WorkerThread::requestStop()
{
    m_stop.request();
}

bool WorkerThread::running() const
{
    return (m_runningMask.load() & m_runningBit) != 0;
}

void WorkerThread::join()
{
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace vireloom
