#pragma once

#include "opcodeinfo.h"

#include <cstdint>
#include <string_view>

namespace vireloom::code {

// The one instruction table that the compiler, the disassembler, the verifier and the virtual
// machine share, so that none of them can disagree on an encoding.
class OpcodeTable {
public:
    static constexpr int kUnaryPrecedence = 7;

    static const OpcodeInfo *find(uint8_t byte);
    static const OpcodeInfo &info(Opcode opcode);
    static const OpcodeInfo *binaryOperator(std::string_view symbol);
};

} // namespace vireloom::code
