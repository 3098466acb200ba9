#pragma once

#include "networkhost.h"

#include <mutex>

#include "core/records/polllanes.h"

namespace vireloom {

class Moorwarden;
struct ControllerSnapshot;

/// \brief The worker threads' view of the network manager: its poll (one lane per controller), its
/// alarm test, and copies of its records (taken under the records lock) for the status lines.
class MoorwardenHost final : public NetworkHost {
public:
    explicit MoorwardenHost(Moorwarden& network);

    void Poll(int flags, bool newRound) override;
    void SetPollListener(PollListener listener) override;
    void StopPolling() override;
    bool AnyAlarm() override;
    std::vector<ControllerStatus> currentStatus() override;
    std::vector<ControllerStatus> refreshedStatus() override;

    /// \brief The status-line view of one controller's snapshot.
    static ControllerStatus statusOf(const ControllerSnapshot& snapshot);

private:
    void Answered(int answered);

    Moorwarden& m_network;
    std::mutex m_listenerMutex;
    PollListener m_listener;
    PollLanes m_lanes; // last: its lanes are stopped before the listener goes
};

} // namespace vireloom
