#pragma once

#include "networkhost.h"

namespace vireloom {

class Moorwarden;
struct ControllerSnapshot;

/// \brief The worker threads' view of the network manager: its poll, its alarm test, and copies
/// of its records (taken under the records lock) for the status lines.
class MoorwardenHost final : public NetworkHost {
public:
    explicit MoorwardenHost(Moorwarden& network);

    int Poll(int flags, const StopSignal& stop) override;
    bool AnyAlarm() override;
    std::vector<ControllerStatus> currentStatus() override;
    std::vector<ControllerStatus> refreshedStatus() override;

    /// \brief The status-line view of one controller's snapshot.
    static ControllerStatus statusOf(const ControllerSnapshot& snapshot);

private:
    Moorwarden& m_network;
};

} // namespace vireloom
