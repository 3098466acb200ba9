/*
 * Lets refreshes run side by side but a change of the list only alone, with counters under one
 * mutex and one condition variable shared by both kinds of waiter. A waiting change keeps new
 * refreshes out and raises the abort flag; once the last refresh has left, it goes in and the flag
 * falls, unless another change waits or the poll is stopped.
 */
#include "pollgate.h"

namespace vireloom {

PollGate::Refresh::Refresh(PollGate& gate)
    : m_gate(gate)
    , m_entered(gate.enterRefresh())
{
}

PollGate::Refresh::~Refresh()
{
    // A refused refresh was never counted; leaving anyway would take m_refreshes to -1, and a
    // change waits for exactly 0.
    if (m_entered)
        m_gate.leaveRefresh();
}

PollGate::Change::Change(PollGate& gate)
    : m_gate(gate)
{
    m_gate.enterChange();
}

PollGate::Change::~Change()
{
    m_gate.leaveChange();
}

void PollGate::stop()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = true;
    updateAbort();
    m_changed.notify_all();
}

void PollGate::lift()
{
    const std::lock_guard lock(m_mutex);
    m_stopped = false;
    updateAbort();
    m_changed.notify_all();
}

// A waiting change goes first: refreshes come every second, and would otherwise keep it out.
bool PollGate::enterRefresh()
{
    std::unique_lock lock(m_mutex);
    m_changed.wait(lock, [this] { return m_stopped || (m_changesWaiting == 0 && !m_changing); });
    if (m_stopped)
        return false;
    ++m_refreshes;
    return true;
}

void PollGate::leaveRefresh()
{
    const std::lock_guard lock(m_mutex);
    --m_refreshes;
    m_changed.notify_all();
}

void PollGate::enterChange()
{
    std::unique_lock lock(m_mutex);
    ++m_changesWaiting;
    updateAbort();
    // A stop is not tested here, so a change still goes through while the poll is stopped.
    m_changed.wait(lock, [this] { return m_refreshes == 0 && !m_changing; });
    --m_changesWaiting;
    m_changing = true;
    updateAbort();
}

void PollGate::leaveChange()
{
    const std::lock_guard lock(m_mutex);
    m_changing = false;
    m_changed.notify_all();
}

// Called under the mutex.
void PollGate::updateAbort()
{
    m_abort = m_stopped || m_changesWaiting > 0;
}

} // namespace vireloom
