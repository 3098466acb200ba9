#pragma once

#include "opcode.h"
#include "verifiedprogram.h"

#include <cstdint>
#include <span>

namespace vireloom::code {

// Runs a verified program once from top to bottom: one scan of the controller. The caller has
// bound the input and output symbols to values; the variables are the controller's parameters.
// Arithmetic is 16-bit with wrap-around; a division by zero gives 0x8000, the error value.
class VirtualMachine {
public:
    struct ScanValues {
        std::span<const int16_t> inputs;
        std::span<int16_t> outputs;
        std::span<int16_t> variables;
        uint64_t assignedOutputs = 0;  // bit k: output k was stored this scan
    };

    static bool scan(const VerifiedProgram &program, ScanValues &values);
    static int16_t apply(Opcode opcode, int16_t left, int16_t right);
};

} // namespace vireloom::code
