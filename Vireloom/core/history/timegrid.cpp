/*
 * Chooses tick spacing from the span's minutes divided by twenty, rounding up to a coarser step.
 */
#include "timegrid.h"

namespace vireloom {

namespace {

constexpr int kTicksPerSpan = 20;
constexpr int kLongStep = 30;

} // namespace

TimeGrid TimeGrid::ForSpan(int64_t seconds)
{
    const int64_t t = seconds / 60 / kTicksPerSpan;
    TimeGrid grid;
    if (t < 5)
        grid.m_tick = 5;
    else if (t < 10)
        grid.m_tick = 10;
    else if (t < 15)
        grid.m_tick = 15;
    else if (t < 20)
        grid.m_tick = 20;
    else
        grid.m_tick = static_cast<int>((t % kLongStep != 0 ? t + kLongStep : t) / kLongStep * kLongStep);
    grid.m_label = 2 * grid.m_tick;
    return grid;
}

} // namespace vireloom
