#pragma once

#include "controllerstate.h"

namespace vireloom::sim {

// The simulated greenhouse around one controller: each coupled output warms (or cools) the
// reading of its input while it is on. Cheap on purpose: enough for a program's output to
// follow its input and for the values to move.
class Plant {
public:
    static constexpr int kMaxOffsetTenths = 150;

    static void step(ControllerState &state);
};

} // namespace vireloom::sim
