#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vireloom::code {

// The part of a program image before its code: the I/O symbols the controller binds to module
// points by name, and the starting values of the program variables, which the image refers to
// by index only (their names travel beside the image).
struct ImageHeader {
    std::vector<std::string> inputs;
    std::vector<std::string> outputs;
    std::vector<int16_t> initialValues;
    size_t codeStart = 0;

    size_t variableCount() const { return initialValues.size(); }
};

} // namespace vireloom::code
