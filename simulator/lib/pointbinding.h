#pragma once

#include "controllerstate.h"

#include <string>

namespace vireloom::sim {

// How the firmware finds the module point behind a name: the first point of a present module
// whose variable name equals it exactly, in module and point order.
class PointBinding {
public:
    static ModuleState *find(ControllerState &state, const std::string &name, bool outputsOnly, int &point);
};

} // namespace vireloom::sim
