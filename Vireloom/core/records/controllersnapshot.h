#pragma once
// A copy of what windows, worker threads and plug-ins read of one controller, taken under the
// records lock in one go, so it can be read at leisure while the poll goes on.

#include <string>
#include <vector>

#include "iomodule.h"

namespace vireloom {

struct ControllerSnapshot {
    bool inUse = false;
    bool informationValid = false;
    int index = -1;
    int alarmState = 0;
    std::string name;
    std::string addressText;
    std::vector<std::string> loggedNames;
    std::vector<IoModule> modules; ///< the module-count modules, in module order
};

} // namespace vireloom
