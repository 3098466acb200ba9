#pragma once

#include "compileerror.h"

#include <cstdint>
#include <string>
#include <vector>

namespace vireloom::code {

// What compiling one program gives: its image and symbol lists, or the errors by line.
struct Compilation {
    std::vector<CompileError> errors;
    std::vector<uint8_t> image;             // empty when the program did not compile
    std::vector<std::string> inputs;        // symbols read from I/O-module variables
    std::vector<std::string> outputs;       // symbols written to I/O-module variables
    std::vector<std::string> variables;     // the program's own variables, its parameters

    bool succeeded() const { return errors.empty(); }
    std::string message() const;
};

} // namespace vireloom::code
