#pragma once

#include "controllerstate.h"

#include <string>

namespace vireloom::sim {

// The execution trace that request 47 reads in blocks of 1024 characters: the named inputs
// and outputs of the modules, then "parameters:" with each parameter's current value.
// Unframed, so that no "<" sticks to the first line.
class PeekText {
public:
    static constexpr size_t kBlockSize = 1024;
    static constexpr int kBlocks = 4;

    static std::string build(const ControllerState &state);
    static std::string block(const std::string &text, int index);
};

} // namespace vireloom::sim
