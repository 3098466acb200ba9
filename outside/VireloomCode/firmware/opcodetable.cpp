#include "opcodetable.h"

#include <array>

namespace vireloom::code {

namespace {

constexpr std::array<OpcodeInfo, 24> kTable = {{
    {Opcode::End, "END", Operand::None, 0, 0, "", 0},
    {Opcode::Push, "PUSH", Operand::Literal, 0, 1, "", 0},
    {Opcode::LoadInput, "LDI", Operand::Input, 0, 1, "", 0},
    {Opcode::LoadOutput, "LDO", Operand::Output, 0, 1, "", 0},
    {Opcode::LoadVariable, "LDV", Operand::Variable, 0, 1, "", 0},
    {Opcode::StoreOutput, "STO", Operand::Output, 1, 0, "", 0},
    {Opcode::StoreVariable, "STV", Operand::Variable, 1, 0, "", 0},
    {Opcode::Multiply, "MUL", Operand::None, 2, 1, "*", 6},
    {Opcode::Divide, "DIV", Operand::None, 2, 1, "/", 6},
    {Opcode::Remainder, "MOD", Operand::None, 2, 1, "%", 6},
    {Opcode::Add, "ADD", Operand::None, 2, 1, "+", 5},
    {Opcode::Subtract, "SUB", Operand::None, 2, 1, "-", 5},
    {Opcode::Less, "LT", Operand::None, 2, 1, "<", 4},
    {Opcode::LessEqual, "LE", Operand::None, 2, 1, "<=", 4},
    {Opcode::Greater, "GT", Operand::None, 2, 1, ">", 4},
    {Opcode::GreaterEqual, "GE", Operand::None, 2, 1, ">=", 4},
    {Opcode::Equal, "EQ", Operand::None, 2, 1, "==", 3},
    {Opcode::NotEqual, "NE", Operand::None, 2, 1, "!=", 3},
    {Opcode::And, "AND", Operand::None, 2, 1, "&&", 2},
    {Opcode::Or, "OR", Operand::None, 2, 1, "||", 1},
    {Opcode::Negate, "NEG", Operand::None, 1, 1, "-", OpcodeTable::kUnaryPrecedence},
    {Opcode::Not, "NOT", Operand::None, 1, 1, "!", OpcodeTable::kUnaryPrecedence},
    {Opcode::JumpIfZero, "JZ", Operand::Offset, 1, 0, "", 0},
    {Opcode::Jump, "JMP", Operand::Offset, 0, 0, "", 0},
}};

// Every byte value straight to its row; null where the byte is no instruction.
constexpr std::array<const OpcodeInfo *, 256> byByte()
{
    std::array<const OpcodeInfo *, 256> rows{};
    for (const OpcodeInfo &row : kTable)
        rows[static_cast<uint8_t>(row.opcode)] = &row;
    return rows;
}

constexpr std::array<const OpcodeInfo *, 256> kByByte = byByte();

} // namespace

/*! \brief The row of opcode byte \a byte, or null for a byte that is no instruction. */
const OpcodeInfo *OpcodeTable::find(uint8_t byte)
{
    return kByByte[byte];
}

/*! \brief The row of \a opcode. */
const OpcodeInfo &OpcodeTable::info(Opcode opcode)
{
    return *kByByte[static_cast<uint8_t>(opcode)];
}

/*! \brief The binary operator written \a symbol in the source, or null. */
const OpcodeInfo *OpcodeTable::binaryOperator(std::string_view symbol)
{
    for (const OpcodeInfo &row : kTable)
        if (row.isBinaryOperator() && symbol == row.symbol)
            return &row;
    return nullptr;
}

} // namespace vireloom::code
