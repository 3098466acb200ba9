/*
 * Pads an integer range so that both axis bounds fall on multiples of the step.
 */
#include "axisrange.h"

#include <algorithm>
#include <cstdint>

namespace vireloom {

int AxisRange(int a, int b, int step, double factor, int& lower, int& upper)
{
    const int64_t low = std::min(a, b);
    const int64_t high = std::max(a, b);
    // The + 1 keeps the margin at one positive step or more, even for a range of zero width;
    // 0..100 with step 5 and factor 0.1 gets 15.
    const auto margin = (static_cast<int64_t>(static_cast<double>(high - low) * factor) / step + 1) * step;
    int64_t bound = low / step * step;
    if (bound > low - margin)
        bound -= margin;
    // Takes the move back when it went too far: low 12 with margin 5 goes 10, 5, 10.
    if (bound < low - margin)
        bound += margin;
    lower = static_cast<int>(bound);
    bound = high / step * step;
    if (bound > high + margin)
        bound -= margin;
    if (bound < high + margin)
        bound += margin;
    upper = static_cast<int>(bound);
    return static_cast<int>(margin);
}

} // namespace vireloom
