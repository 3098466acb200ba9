/*
 * Looks a controller up and polls the network at most once if its information is not there yet.
 */
#include "controllerrecordlookup.h"

#include "core/records/moorwarden.h"

namespace vireloom {

bool ControllerRecordLookup::InformationRead(const Moorwarden& network, int index)
{
    const auto snapshot = index >= 0 ? network.Snapshot(index) : std::nullopt;
    return snapshot && snapshot->informationValid;
}

int ControllerRecordLookup::FindRefreshed(Moorwarden& network, const std::string& name,
                                          const std::string& addressText, int refreshFlags)
{
    const int index = network.FindController(name, addressText);
    if (InformationRead(network, index))
        return index;
    network.Poll(refreshFlags);
    // The search is repeated after the poll, and its index is returned even if the information is
    // still unread.
    return network.FindController(name, addressText);
}

} // namespace vireloom
