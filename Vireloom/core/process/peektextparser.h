#pragma once

#include "peekparse.h"

#include <string_view>

namespace vireloom {

/// \brief Reads a peek text (the controller's peek replies as they came, angle brackets
/// included) into rows and parameters.
///
/// The text is read as the grammar has it, whoever sent it: a header is a line ending in ":",
/// exactly "parameters:" opens the parameter section up to the end of the text, and a value line
/// that has a name but no value word ends the reading.
class PeekTextParser {
public:
    static PeekParse Parse(std::string_view text);
};

} // namespace vireloom
