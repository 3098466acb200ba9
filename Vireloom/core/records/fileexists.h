#pragma once

#include <string>

namespace vireloom {

/// \brief 1 when the path is not empty and the file opens for reading, else 0.
int FileExists(const std::string& path);

} // namespace vireloom
