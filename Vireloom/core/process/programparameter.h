#pragma once

#include <string>

namespace vireloom {

/// \brief One parameter of a controller's running program: its name in the peek text and its
/// value. Its position among the parameters is the number requests 45 and 46 address it by.
struct ProgramParameter {
    /// Room kept for parameters; value lines beyond it are shown but are no parameters.
    static constexpr int MaxCount = 256;

    std::string name;
    int value = 0;
};

} // namespace vireloom
