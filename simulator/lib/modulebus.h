#pragma once

#include "controllerstate.h"

#include <cstdint>
#include <string>

namespace vireloom::sim {

// The module bus of one controller as the grower handles it: modules plugged in, pulled out,
// new ones put in, and the rescan (19) that registers what is plugged in. A module keeps its
// state while it is out, so one pulled out (even one a rescan dropped) can be plugged back.
class ModuleBus {
public:
    explicit ModuleBus(ControllerState &state) : m_state(state) {}

    ModuleState *find(uint32_t hid);
    bool plug(uint32_t hid);
    bool unplug(uint32_t hid);
    bool insert(ModuleState module, std::string &error);
    void rescan();

private:
    ControllerState &m_state;
};

} // namespace vireloom::sim
