#pragma once

#include <cstdint>

namespace vireloom::code {

// The controller's instruction set: one byte each, some followed by an operand.
enum class Opcode : uint8_t {
    End = 0x00,
    Push = 0x01,          // int16 literal
    LoadInput = 0x02,     // input symbol index
    LoadOutput = 0x03,    // output symbol index
    LoadVariable = 0x04,  // program variable index
    StoreOutput = 0x05,
    StoreVariable = 0x06,
    Multiply = 0x10,
    Divide = 0x11,
    Remainder = 0x12,
    Add = 0x13,
    Subtract = 0x14,
    Less = 0x15,
    LessEqual = 0x16,
    Greater = 0x17,
    GreaterEqual = 0x18,
    Equal = 0x19,
    NotEqual = 0x1A,
    And = 0x1B,
    Or = 0x1C,
    Negate = 0x1D,
    Not = 0x1E,
    JumpIfZero = 0x20,    // forward offset from the next instruction
    Jump = 0x21,
};

// What follows the opcode byte: nothing, one index byte, or two bytes (big-endian).
enum class Operand { None, Input, Output, Variable, Literal, Offset };

} // namespace vireloom::code
