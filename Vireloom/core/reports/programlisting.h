#pragma once

#include <QString>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace vireloom {

/// The listing of a controller program as the system report prints it: the code bytes in rows of
/// sixteen with their addresses, then the program's variable names.
class ProgramListing {
public:
    static QString Format(std::span<const uint8_t> image, const std::vector<std::string>& names);
};

} // namespace vireloom
