#pragma once
// The poll of the Remote I/O window, one controller per lane: every controller of the list has a
// thread of its own that refreshes it when it is due, so a silent or slow controller is retried on
// its own schedule and never holds back another's next refresh.
//
// Rounds: a poll asked (the poll-now flag) makes every controller due. A controller stays due
// until a refresh of it, begun after the poll was asked, got an answer; Dispatch, called once a
// pass, hands each due controller whose lane is idle to its lane, so an unanswered one is tried
// again a pass later. Every answered refresh is told to the listener at once, from its lane.

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

namespace vireloom {

class Moorwarden;

class PollLanes {
public:
    using Listener = std::function<void(int answered)>;
    static constexpr int LaneCount = 32;

    PollLanes(Moorwarden& network, Listener listener);
    /// \brief Stops and joins every lane.
    ~PollLanes();
    PollLanes(const PollLanes&) = delete;
    PollLanes& operator=(const PollLanes&) = delete;

    /// \brief A poll was asked: every controller of the list becomes due.
    void RequestRound();
    /// \brief Starts the refresh of every due controller whose lane is idle; returns at once.
    void Dispatch(int flags);
    /// \brief Ends every lane: the refreshes' waits are cut short and the lanes joined. A later
    /// Dispatch starts them afresh.
    void Stop();

private:
    struct Lane {
        std::thread thread;
        bool running = false;       ///< a refresh is handed over or under way
        std::uint64_t answeredRound = 0; ///< the round the last answered refresh began in
        std::uint64_t startedRound = 0;  ///< the round the refresh under way began in
        int flags = 0;
    };

    void RunLane(int index);

    Moorwarden& m_network;
    Listener m_listener;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::array<Lane, LaneCount> m_lanes;
    std::uint64_t m_round = 0;
    bool m_stopping = false;
};

} // namespace vireloom
