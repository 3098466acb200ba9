#pragma once

namespace vireloom::code {

// A declared name: which list it is in and its position there.
struct SymbolRef {
    enum class Kind { Input, Output, Variable };

    Kind kind = Kind::Variable;
    int index = 0;
};

} // namespace vireloom::code
