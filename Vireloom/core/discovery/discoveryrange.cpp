/*
 * Computes which addresses a scan visits and which senders it accepts; the two spans differ only
 * for a broadcast.
 */
#include "discoveryrange.h"

namespace vireloom {

namespace {
constexpr uint32_t kHostOctet = 0xFFu;
}

DiscoveryRange::DiscoveryRange(uint32_t start, uint32_t end)
    : m_sweepFirst(start), m_answerFirst(start), m_last(end | kHostOctet)
{
    if (isBroadcast())
        m_answerFirst = (m_last & ~kHostOctet) | 1u;
}

DiscoveryRange DiscoveryRange::broadcastOf(uint32_t pcAddress)
{
    const uint32_t broadcast = pcAddress | kHostOctet;
    return DiscoveryRange(broadcast, broadcast);
}

void DiscoveryRange::forEachTarget(uint32_t pcAddress, const std::function<void(uint32_t)>& visit) const
{
    if (m_sweepFirst > m_last)
        return;
    for (uint32_t address = m_sweepFirst;; ++address) {
        if ((address & kHostOctet) != 0 && address != pcAddress)
            visit(address);
        if (address == m_last) // m_last may be 255.255.255.255: stop before the counter wraps
            break;
    }
}

} // namespace vireloom
