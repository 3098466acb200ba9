#pragma once

#include <string_view>

namespace vireloom::sim {

// The exact text each catalogue request must have: single blanks, the blank before ">" only
// where the catalogue puts one, names ending in their 0. Used by strict mode to flag requests
// that a lenient controller would still take.
class StrictShape {
public:
    // \a outputs: the output count of the addressed module, for the pair count of 84; -1 unknown.
    static bool matches(std::string_view text, int outputs = -1);
};

} // namespace vireloom::sim
