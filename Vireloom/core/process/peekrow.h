#pragma once

#include <string>

namespace vireloom {

/// \brief One row of the value list: a section header, or a named value.
struct PeekRow {
    bool header = false;
    /// The section name of a header; empty for a value.
    std::string section;
    std::string name;
    int value = 0;
};

} // namespace vireloom
