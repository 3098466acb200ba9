#pragma once

#include "opcode.h"

#include <cstddef>

namespace vireloom::code {

// One row of the instruction table: how the instruction is encoded, what it does to the
// stack, and how the source writes it (operators only).
struct OpcodeInfo {
    Opcode opcode;
    const char *mnemonic;
    Operand operand;
    int pops;
    int pushes;
    const char *symbol;   // source operator, empty for the rest
    int precedence;       // binding strength of the operator; 0 for the rest

    size_t length() const;
    bool isBinaryOperator() const { return *symbol != '\0' && pops == 2; }
    bool isUnaryOperator() const { return *symbol != '\0' && pops == 1; }
};

} // namespace vireloom::code
