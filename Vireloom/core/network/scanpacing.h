#pragma once

#include <chrono>
#include <cstdint>

namespace vireloom {

/// \brief How fast the sweep sends: how many destinations may have had their request by a given
/// time since the sweep began.
///
/// A /24 goes out in a burst of 4 requests a millisecond (a quarter of a second at most, so its
/// controllers are listed at once). Beyond 256 destinations the pace drops to one request every
/// 4 ms: every request to an address not yet known makes the PC ask for it on the LAN, and such
/// pending neighbours stay for about 3 s; a faster walk of a wider range would overflow the PC's
/// neighbour table (about a thousand entries) and its sends would start to fail.
class ScanPacing {
public:
    static constexpr uint64_t kBurst = 256;
    static constexpr uint64_t kBurstPerMs = 4;
    static constexpr uint64_t kSustainedMsPerRequest = 4;

    /// \brief The number of requests due by \a elapsed.
    static uint64_t dueBy(std::chrono::milliseconds elapsed);
    /// \brief About how long a sweep over this many destinations takes.
    static std::chrono::milliseconds durationOf(uint64_t destinations);
};

} // namespace vireloom
