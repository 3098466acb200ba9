#pragma once

#include "programparameter.h"

#include <string_view>
#include <vector>

namespace vireloom {

/// \brief The parameter editor's reader of a peek text: only the value lines after the exact
/// header "parameters:", in text order.
///
/// Narrower than the process view's parser and more forgiving: a line without a value word
/// (a one-word line, a later header) is skipped and the reading goes on.
class ParameterSectionReader {
public:
    static std::vector<ProgramParameter> Read(std::string_view text);
};

} // namespace vireloom
