#pragma once

#include "imagefault.h"
#include "imageheader.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vireloom::code {

// The byte layout of a program image, all numbers big-endian:
//   0..1  magic 0x51 0x43     2  format version 1
//   3     input count         4  output count        5  variable count
//   then each input and output name as a length byte and its ASCII characters,
//   then one int16 starting value per variable, then the code, ending with END.
// An image that comes from a controller is outside input: decoding checks every length.
class ImageLayout {
public:
    static constexpr size_t kMaxImage = 4096;
    static constexpr size_t kPageSize = 256;
    static constexpr uint8_t kMagic[2] = {0x51, 0x43};
    static constexpr uint8_t kVersion = 1;
    static constexpr size_t kFixedPart = 6;
    static constexpr size_t kMaxSymbols = 64;
    static constexpr size_t kMaxVariables = 128;
    static constexpr size_t kMaxNameLength = 15;
    static constexpr int kMaxStack = 32;

    static std::optional<ImageHeader> decodeHeader(std::span<const uint8_t> image, ImageFault &fault);
    static std::vector<uint8_t> encodeHeader(const ImageHeader &header);
    static bool isName(std::string_view name);
    static bool isEmpty(std::span<const uint8_t> image);
};

} // namespace vireloom::code
