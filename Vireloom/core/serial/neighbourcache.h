#pragma once
// The PC's cache of link-layer addresses (the ARP table). After a board moves to another IP
// address, the PC may still hold the old address's entry for a while; it is dropped at once so
// that a controller set up next on that address is reached without delay. Best effort only.

#include <QString>

#include <cstdint>

namespace vireloom {

class NeighbourCache {
public:
    virtual ~NeighbourCache() = default;
    /// \brief Drops the entry of IPv4 \a address (first octet most significant); false with the
    /// reason in \a failure when that was not possible.
    virtual bool Forget(uint32_t address, QString& failure) = 0;
};

} // namespace vireloom
