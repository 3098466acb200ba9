/*
 * Stands between the worker threads and the network records. Polls go out to lanes that refresh
 * the controllers, and each answered refresh comes back through Answered to the listener. Status
 * travels as plain copies made from snapshots, so a caller can format or send it without touching
 * the live records.
 */
#include "moorwardenhost.h"

#include <algorithm>

#include "core/protocol/latin1.h"
#include "core/records/controllersnapshot.h"
#include "core/records/moorwarden.h"

namespace vireloom {

MoorwardenHost::MoorwardenHost(Moorwarden& network)
    : m_network(network)
    , m_lanes(network, [this](int answered) { Answered(answered); })
{
}

void MoorwardenHost::Poll(int flags, bool newRound)
{
    // The round is requested before the dispatch, so controllers that become due now are handed
    // out in this same call.
    if (newRound)
        m_lanes.RequestRound();
    m_lanes.Dispatch(flags);
}

void MoorwardenHost::SetPollListener(PollListener listener)
{
    const std::lock_guard lock(m_listenerMutex);
    m_listener = std::move(listener);
}

void MoorwardenHost::StopPolling()
{
    m_lanes.Stop();
}

void MoorwardenHost::Answered(int answered)
{
    // The listener runs with the mutex held: calls from different lanes come one at a time, and a
    // replaced listener is no longer running once SetPollListener returns. A listener must not
    // call SetPollListener itself, as that would deadlock.
    const std::lock_guard lock(m_listenerMutex);
    if (m_listener)
        m_listener(answered);
}

bool MoorwardenHost::AnyAlarm()
{
    return m_network.AnyAlarm() > 0;
}

std::vector<ControllerStatus> MoorwardenHost::currentStatus()
{
    std::vector<ControllerStatus> controllers;
    const int count = m_network.Count();
    for (int index = 0; index < count; ++index) {
        // An index without a snapshot is skipped, so the result can be shorter than the count.
        if (const auto snapshot = m_network.Snapshot(index))
            controllers.push_back(statusOf(*snapshot));
    }
    return controllers;
}

// Each line costs its controller one alarm request; the copy is taken after it, never during it.
std::vector<ControllerStatus> MoorwardenHost::refreshedStatus()
{
    const int count = m_network.Count();
    for (int index = 0; index < count; ++index)
        m_network.GetController(index).RequestAlarmState();
    return currentStatus();
}

ControllerStatus MoorwardenHost::statusOf(const ControllerSnapshot& snapshot)
{
    ControllerStatus status;
    status.name = latin1(snapshot.name);
    status.addressText = latin1(snapshot.addressText);
    status.alarmState = snapshot.alarmState;
    for (const IoModule& module : snapshot.modules) {
        ModuleStatus values;
        for (size_t point = 0; point < values.variableNames.size(); ++point)
            values.variableNames[point] = latin1(module.VariableNames()[point]);
        // The length comes from the destination, 32 configuration bytes and 16 values, so the
        // module must hold at least that many.
        std::copy_n(module.Configuration().begin(), values.configuration.size(), values.configuration.begin());
        std::copy_n(module.Values().begin(), values.values.size(), values.values.begin());
        status.modules.push_back(values);
    }
    return status;
}

} // namespace vireloom
