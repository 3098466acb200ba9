/*
 * Hands out refreshes by round number: RequestRound raises m_round, Dispatch gives work to idle
 * lanes whose answered round is behind it, and RunLane refreshes on the lane's own thread and
 * records the round if an answer came. The lanes share one mutex and one condition variable; the
 * mutex is released during the network call and the listener call.
 */
#include "polllanes.h"

#include "moorwarden.h"

namespace vireloom {

PollLanes::PollLanes(Moorwarden& network, Listener listener)
    : m_network(network)
    , m_listener(std::move(listener))
{
}

PollLanes::~PollLanes()
{
    Stop();
}

void PollLanes::RequestRound()
{
    const std::lock_guard lock(m_mutex);
    ++m_round;
}

void PollLanes::Dispatch(int flags)
{
    const int count = m_network.Count();
    const std::lock_guard lock(m_mutex);
    for (int index = 0; index < count && index < LaneCount; ++index) {
        Lane& lane = m_lanes[static_cast<size_t>(index)];
        if (lane.running || lane.answeredRound >= m_round)
            continue;
        lane.running = true;
        // Noted at the start, not at the answer: a refresh begun in round 3 and answered after
        // round 4 was requested records 3, so the controller stays due.
        lane.startedRound = m_round;
        lane.flags = flags;
        if (!lane.thread.joinable())
            lane.thread = std::thread(&PollLanes::RunLane, this, index);
    }
    m_wake.notify_all();
}

void PollLanes::Stop()
{
    {
        const std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    m_network.AbortExchanges();
    // Joined without the mutex, since a lane must take it again after its refresh before it can
    // see m_stopping and return.
    for (Lane& lane : m_lanes) {
        if (lane.thread.joinable())
            lane.thread.join();
        lane.running = false;
    }
    m_network.ResumeExchanges();
    const std::lock_guard lock(m_mutex);
    m_stopping = false;
}

void PollLanes::RunLane(int index)
{
    Lane& lane = m_lanes[static_cast<size_t>(index)];
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [&] { return m_stopping || lane.running; });
        if (m_stopping)
            return;
        const int flags = lane.flags;
        lock.unlock();
        const int answered = m_network.PollController(index, flags);
        lock.lock();
        lane.running = false;
        if (answered <= 0)
            continue;
        lane.answeredRound = lane.startedRound;
        lock.unlock();
        m_listener(answered);
        lock.lock();
    }
}

} // namespace vireloom
