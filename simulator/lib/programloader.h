#pragma once

#include "controllerdescription.h"
#include "controllerstate.h"

#include <string>

namespace vireloom::sim {

// Puts the program of a description into a freshly built controller, as if it had been
// downloaded and started: the pages, the variable names and starting values (a description's
// "parameter" of the same name overrides one), and a verified start. An image that fails
// verification is loaded but stays stopped, as a real controller would leave it.
class ProgramLoader {
public:
    static bool check(const ControllerDescription &description, std::string &error);
    static void load(ControllerState &state, const ControllerDescription &description);
};

} // namespace vireloom::sim
