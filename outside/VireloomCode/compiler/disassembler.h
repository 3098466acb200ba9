#pragma once

#include "imagefault.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom::code {

// The listing of a program image as it came from a controller: its declarations and
// statements, which compile back to the same image byte for byte. The image is outside input:
// one that fails the verifier, is not in the compiler's shapes, or would not rebuild exactly
// gives "// cannot disassemble: <reason> at offset N" and a hexadecimal dump instead.
class Disassembler {
public:
    static constexpr size_t kNamesPerLine = 8;

    static std::string listing(std::span<const uint8_t> image, const std::vector<std::string> &variableNames,
                               std::string_view lineEnd);

private:
    static std::vector<std::string> declarations(const char *keyword, const std::vector<std::string> &names,
                                                 const std::vector<int16_t> &values);
    static std::string failure(const ImageFault &fault, std::span<const uint8_t> image, std::string_view lineEnd);
    static std::string joined(const std::vector<std::string> &lines, std::string_view lineEnd);
};

} // namespace vireloom::code
