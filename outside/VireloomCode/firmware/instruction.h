#pragma once

#include "imagefault.h"
#include "opcodeinfo.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vireloom::code {

// One decoded instruction of the code. Offsets count from the start of the image.
struct Instruction {
    size_t offset = 0;
    const OpcodeInfo *info = nullptr;
    int operand = 0;   // an index, a literal (sign-extended) or a forward jump distance

    Opcode opcode() const { return info->opcode; }
    size_t length() const { return info->length(); }
    size_t next() const { return offset + length(); }
    size_t jumpTarget() const { return next() + static_cast<size_t>(operand); }

    static std::optional<Instruction> decode(std::span<const uint8_t> image, size_t offset, ImageFault &fault);
};

} // namespace vireloom::code
