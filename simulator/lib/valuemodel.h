#pragma once

#include "modulestate.h"
#include "simclock.h"

namespace vireloom::sim {

// Plausible greenhouse readings as a function of the wall time: temperatures and humidity
// follow the day with a slow wobble, digital inputs change now and then, soil dries and is
// watered. The same time gives the same readings, so tests stay deterministic.
class ValueModel {
public:
    static void refresh(ModuleState &module, SimClock::TimePoint time);
    static int16_t reading(const ModuleState &module, int point, SimClock::TimePoint time);
};

} // namespace vireloom::sim
