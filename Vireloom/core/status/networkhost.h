#pragma once

#include <functional>
#include <vector>

#include "controllerstatus.h"

namespace vireloom {

/// \brief What the worker threads need of the network manager: the poll, the alarm test and the
/// records copied for the status lines.
class NetworkHost {
public:
    /// Told of every refresh of a controller that got answers, with the module refreshes answered.
    using PollListener = std::function<void(int answered)>;

    virtual ~NetworkHost() = default;
    /// \brief One pass of the poll (flags as the records define them), returning at once: with
    /// \a newRound every controller becomes due; every due controller whose last refresh has ended
    /// is refreshed anew, each on its own, and stays due until a refresh of it got answers.
    virtual void Poll(int flags, bool newRound) = 0;
    /// \brief Who is told of the answered refreshes; called from the refreshes' threads.
    virtual void SetPollListener(PollListener listener) = 0;
    /// \brief Ends every refresh of the poll, cutting its waits short; returns once they ended.
    virtual void StopPolling() = 0;
    /// \brief True when any controller's alarm state is above 0.
    virtual bool AnyAlarm() = 0;
    /// \brief Every controller in list order as the records hold it now (no exchange).
    virtual std::vector<ControllerStatus> currentStatus() = 0;
    /// \brief Every controller in list order, its alarm state refreshed first (request 24), copied
    /// under the records lock.
    virtual std::vector<ControllerStatus> refreshedStatus() = 0;
};

} // namespace vireloom
