#pragma once

#include <string>

namespace vireloom::sim {

// One piece of the simulated plant: while output `output` is on, the temperature read by
// input `input` moves by `tenthsPerScan` tenths of a degree each scan (negative for a fan that
// cools); while it is off the deviation fades back towards the weather's own reading.
struct PlantCoupling {
    std::string input;
    std::string output;
    int tenthsPerScan = 2;
    int offsetTenths = 0;  // the deviation so far
};

} // namespace vireloom::sim
