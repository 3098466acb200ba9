#pragma once

#include "scanrange.h"

#include <cstdint>

namespace vireloom {

/// \brief The sweep's walk over a range, one destination at a time: every address from the start
/// to the end inclusive, skipping .0 addresses and the PC's own. The count runs in 64 bits, so a
/// walk that ends at 255.255.255.255 ends too.
class ScanWalk {
public:
    ScanWalk(const ScanRange& range, uint32_t pcAddress);

    /// \brief The next destination; false once the range is walked.
    bool next(uint32_t& target);
    /// \brief Addresses passed so far (skipped ones included), out of the range's addressCount().
    uint64_t walked() const { return m_next - m_first; }
    uint64_t total() const { return m_end - m_first; }

private:
    uint64_t m_first;
    uint64_t m_next;
    uint64_t m_end; ///< one past the last address
    uint32_t m_pcAddress;
};

} // namespace vireloom
