#pragma once

#include "peekrow.h"
#include "programparameter.h"

#include <vector>

namespace vireloom {

/// \brief What a peek text shows: its rows in text order and the program's parameters.
struct PeekParse {
    std::vector<PeekRow> rows;
    std::vector<ProgramParameter> parameters;
    /// The row of each parameter, same order: later headers may sit between parameters.
    std::vector<int> parameterRows;
    /// The row after the last header read; -1 when there was none.
    int firstParameterRow = -1;
    /// A value line without a value word ended the reading before the end of the text.
    bool endedEarly = false;
};

} // namespace vireloom
