#pragma once

#include <vector>

#include "controllerstatus.h"

namespace vireloom {

class StopSignal;

/// \brief What the worker threads need of the network manager: the poll, the alarm test and the
/// records copied for the status lines.
class NetworkHost {
public:
    virtual ~NetworkHost() = default;
    /// \brief Polls every controller (flags as the records define them); the number of answered
    /// module refreshes. Waits end early once the stop signal is raised.
    virtual int Poll(int flags, const StopSignal& stop) = 0;
    /// \brief True when any controller's alarm state is above 0.
    virtual bool AnyAlarm() = 0;
    /// \brief Every controller in list order as the records hold it now (no exchange).
    virtual std::vector<ControllerStatus> currentStatus() = 0;
    /// \brief Every controller in list order, its alarm state refreshed first (request 24), copied
    /// under the records lock.
    virtual std::vector<ControllerStatus> refreshedStatus() = 0;
};

} // namespace vireloom
