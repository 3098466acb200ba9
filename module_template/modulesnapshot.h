#pragma once
// One module as the Remote I/O rows need it, copied from the records in one short read.

#include "modulerequests.h"

#include <string>

namespace vireloom {

struct ModuleSnapshot {
    std::string name;
    int revision = 0;
    ModuleConfiguration configuration{};
    PointValues values{};
    VariableNames variableNames{};
    int misses = 0;
    double connectionQuality = 1.0;
};

}  // namespace vireloom
