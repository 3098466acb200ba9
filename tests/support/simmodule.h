#pragma once
// A module of a simulated controller, as the tests describe their greenhouses.

#include <cstdint>
#include <string>
#include <vector>

#include "moduledescription.h"

namespace vireloom::test {

inline sim::ModuleDescription SimModule(int type, const std::string& name, uint32_t hid,
                                        std::vector<std::string> pointNames = {})
{
    sim::ModuleDescription module;
    module.type = type;
    module.name = name;
    module.hid = hid;
    module.version = "1.00";
    module.pointNames = std::move(pointNames);
    return module;
}

} // namespace vireloom::test
