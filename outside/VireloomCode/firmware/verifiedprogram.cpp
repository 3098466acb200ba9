/*
 * Copies the image bytes, so the program does not depend on the caller's buffer.
 */
#include "verifiedprogram.h"

namespace vireloom::code {

VerifiedProgram::VerifiedProgram(ImageHeader header, std::span<const uint8_t> image)
    : m_header(std::move(header)), m_image(image.begin(), image.end())
{
}

} // namespace vireloom::code
