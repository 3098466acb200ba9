#pragma once
// Who the sheet talks to: one module of one controller, as the caller describes it.

#include <cstdint>
#include <string>

namespace vireloom {

struct ModuleIdentity {
    std::string controllerName;
    std::string address;  // the controller's address text as entered; every exchange goes there
    int moduleNumber = 0; // 1-based; the "node" of every module request
    std::string moduleName;
    int typeNumber = 0;
    int revision = 0;
    int inputCount = 0;
    int outputCount = 0;  // the beeper included
    std::uint32_t hid = 0;
    std::string version;
};

}  // namespace vireloom
