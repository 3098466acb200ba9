/*
 * Turns elapsed time into a cumulative request count and back, in two linear pieces that meet at
 * kBurstMs.
 */
#include "scanpacing.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr uint64_t kBurstMs = ScanPacing::kBurst / ScanPacing::kBurstPerMs;

} // namespace

uint64_t ScanPacing::dueBy(std::chrono::milliseconds elapsed)
{
    const auto ms = static_cast<uint64_t>(std::max<std::chrono::milliseconds::rep>(elapsed.count(), 0));
    // The millisecond already begun counts: 0 ms gives 4, 63 ms gives 256, 64 ms gives 257 and 68
    // ms gives 258.
    if (ms < kBurstMs)
        return (ms + 1) * kBurstPerMs;
    return kBurst + (ms - kBurstMs) / kSustainedMsPerRequest + 1;
}

std::chrono::milliseconds ScanPacing::durationOf(uint64_t destinations)
{
    if (destinations <= kBurst)
        return std::chrono::milliseconds((destinations + kBurstPerMs - 1) / kBurstPerMs);
    return std::chrono::milliseconds(kBurstMs + (destinations - kBurst) * kSustainedMsPerRequest);
}

} // namespace vireloom
