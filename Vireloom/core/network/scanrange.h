#pragma once

#include <cstdint>

namespace vireloom {

/// \brief The range of a LAN scan as the scan-range dialog proposes and yields it. Addresses are
/// 32-bit numbers with the first octet most significant.
///
/// The proposals come from the PC's address (0 when it has none): its /24 from .1 to .254. On OK
/// the end always becomes the .255 address of its /24, and a broadcast makes the start that .255
/// address too: one destination. So a scan covers everything from the start up to the end of the
/// end's /24 block.
struct ScanRange {
    uint32_t start = 0;
    uint32_t end = 0;

    static ScanRange proposedFor(uint32_t pcAddress);
    /// \brief What OK yields for the typed addresses.
    static ScanRange chosen(bool broadcast, uint32_t typedStart, uint32_t typedEnd);

    /// \brief How many addresses the walk covers (0 when the start lies above the end).
    uint64_t addressCount() const;
    /// \brief Whether the range reaches beyond one /24 block: the scan then asks before it starts.
    bool widerThanOneBlock() const { return addressCount() > 256; }
};

} // namespace vireloom
