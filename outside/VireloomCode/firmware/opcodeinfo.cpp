#include "opcodeinfo.h"

namespace vireloom::code {

/*! \brief Bytes of the instruction: the opcode and its operand. */
size_t OpcodeInfo::length() const
{
    switch (operand) {
    case Operand::None: return 1;
    case Operand::Input:
    case Operand::Output:
    case Operand::Variable: return 2;
    case Operand::Literal:
    case Operand::Offset: return 3;
    }
    return 1;
}

} // namespace vireloom::code
