/*
 * Steps a 64-bit cursor through a range and yields the addresses that should get a request.
 */
#include "scanwalk.h"

namespace vireloom {

ScanWalk::ScanWalk(const ScanRange& range, uint32_t pcAddress)
    : m_first(range.start), m_next(range.start), m_end(range.start + range.addressCount()), m_pcAddress(pcAddress)
{
}

bool ScanWalk::next(uint32_t& target)
{
    while (m_next < m_end) {
        // The cursor moves before the test, so skipped addresses count in walked() too.
        const auto address = static_cast<uint32_t>(m_next++);
        if ((address & 0xFFu) != 0 && address != m_pcAddress) {
            target = address;
            return true;
        }
    }
    return false;
}

} // namespace vireloom
