#pragma once

#include "imagefault.h"
#include "verifiedprogram.h"

#include <cstdint>
#include <optional>
#include <span>

namespace vireloom::code {

// Checks an image before anything runs or lists it: the header in bounds, every instruction
// known and whole, every index below its count, every jump forward onto an instruction no
// later than END, the stack never below empty nor above its depth on any path, END present.
// One pass suffices because jumps only go forward.
class Verifier {
public:
    static std::optional<VerifiedProgram> verify(std::span<const uint8_t> image, ImageFault &fault);
};

} // namespace vireloom::code
