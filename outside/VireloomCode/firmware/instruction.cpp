/*
 * Decodes the one instruction starting at an image offset, refusing an unknown opcode or missing
 * bytes before it reads the operand, and leaves the range of indexes and jump targets to the
 * caller.
 */
#include "instruction.h"

#include "opcodetable.h"

#include <cstdio>

namespace vireloom::code {

/*! \brief The instruction at \a offset of \a image, or nullopt with \a fault when there is none. */
std::optional<Instruction> Instruction::decode(std::span<const uint8_t> image, size_t offset, ImageFault &fault)
{
    if (offset >= image.size()) {
        fault = {"code runs past the end of the image", offset};
        return std::nullopt;
    }
    Instruction instruction;
    instruction.offset = offset;
    instruction.info = OpcodeTable::find(image[offset]);
    if (!instruction.info) {
        char reason[32];
        std::snprintf(reason, sizeof reason, "unknown opcode 0x%02X", image[offset]);
        fault = {reason, offset};
        return std::nullopt;
    }
    // The first check ensured offset < size, so the subtraction cannot wrap. A 3-byte PUSH with 2
    // bytes left stops here, before operand[1] is read.
    if (instruction.length() > image.size() - offset) {
        fault = {"instruction truncated", offset};
        return std::nullopt;
    }
    const uint8_t *operand = image.data() + offset + 1;
    switch (instruction.info->operand) {
    case Operand::None:
        break;
    case Operand::Input:
    case Operand::Output:
    case Operand::Variable:
        instruction.operand = operand[0];
        break;
    case Operand::Literal:
        // The cast carries the sign: FF FE becomes -2.
        instruction.operand = static_cast<int16_t>((operand[0] << 8) | operand[1]);
        break;
    case Operand::Offset:
        // Without the cast FF FE stays 65534, so a jump distance is never negative.
        instruction.operand = (operand[0] << 8) | operand[1];
        break;
    }
    return instruction;
}

} // namespace vireloom::code
