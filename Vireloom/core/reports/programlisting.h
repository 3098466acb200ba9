#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vireloom {

/// The listing of a controller program as the system report prints it: the compiler's
/// disassembly with "\n" line ends, or its "cannot disassemble" comment and hex dump.
class ProgramListing {
public:
    static QString Format(std::span<const uint8_t, 4096> image, const std::vector<std::string>& names);
};

} // namespace vireloom
