#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace vireloom::sim {

// One module of a network description.
struct ModuleDescription {
    int type = 1;
    int revision = 0;
    std::string name;
    uint32_t hid = 0;
    std::string version = "1.00";
    std::vector<std::string> pointNames;  // point order, outputs first; "-" or missing: unnamed
    bool present = true;                  // false: registered but unplugged
    bool registered = true;               // false: plugged in, taken in only by a rescan (19)
};

} // namespace vireloom::sim
