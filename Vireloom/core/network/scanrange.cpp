/*
 * Derives scan ranges by replacing the last octet of 32-bit addresses, and counts the addresses in
 * them.
 */
#include "scanrange.h"

namespace vireloom {

namespace {

constexpr uint32_t kHostOctet = 0xFFu;

constexpr uint32_t withHost(uint32_t address, uint32_t host)
{
    return (address & ~kHostOctet) | host;
}

} // namespace

ScanRange ScanRange::proposedFor(uint32_t pcAddress)
{
    return {withHost(pcAddress, 1), withHost(pcAddress, 254)};
}

ScanRange ScanRange::chosen(bool broadcast, uint32_t typedStart, uint32_t typedEnd)
{
    return {broadcast ? withHost(typedStart, kHostOctet) : typedStart, withHost(typedEnd, kHostOctet)};
}

uint64_t ScanRange::addressCount() const
{
    return start > end ? 0 : uint64_t{end} - start + 1;
}

} // namespace vireloom
