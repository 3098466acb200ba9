#pragma once

#include <string>

namespace vireloom::code {

// One error of a compilation, at its source line.
struct CompileError {
    int line = 0;
    std::string text;
};

} // namespace vireloom::code
