#pragma once

namespace vireloom {

/// \brief Rounds the range between a and b (either order) outward to multiples of step, leaving a
/// margin of about factor times its width on each side; returns the margin, a multiple of step.
/// Integer arithmetic, truncating toward zero (lower 10 and upper 50 for 12..47, step 5, factor 0.1).
int AxisRange(int a, int b, int step, double factor, int& lower, int& upper);

} // namespace vireloom
