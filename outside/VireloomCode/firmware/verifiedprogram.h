#pragma once

#include "imageheader.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vireloom::code {

class Verifier;

// A program image that has passed the verifier: only the verifier makes one, so whatever runs
// it may rely on every index, jump and stack depth being in bounds.
class VerifiedProgram {
public:
    const ImageHeader &header() const { return m_header; }
    // The image up to and including its END: what a compiler emitted, without the page padding.
    std::span<const uint8_t> image() const { return m_image; }
    std::span<const uint8_t> code() const { return std::span(m_image).subspan(m_header.codeStart); }

private:
    friend class Verifier;
    VerifiedProgram(ImageHeader header, std::span<const uint8_t> image);

    ImageHeader m_header;
    std::vector<uint8_t> m_image;
};

} // namespace vireloom::code
