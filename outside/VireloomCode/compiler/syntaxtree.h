#pragma once

#include "opcodeinfo.h"
#include "symbolref.h"

#include <vector>

namespace vireloom::code {

// The parsed program: expressions and statements held in two arrays and linked by position,
// so that a long program never makes a deep chain of owners to destroy.
class SyntaxTree {
public:
    static constexpr int kNone = -1;

    struct Expression {
        enum class Kind { Literal, Symbol, Unary, Binary };
        Kind kind = Kind::Literal;
        int value = 0;                     // a literal
        SymbolRef symbol;                  // a name
        const OpcodeInfo *op = nullptr;    // an operator
        int left = kNone;                  // the operand of a unary operator
        int right = kNone;
    };

    struct Statement {
        enum class Kind { Assign, If, Block };
        Kind kind = Kind::Block;
        int line = 0;
        SymbolRef target;                  // an assignment's
        int expression = kNone;            // the value assigned, or the condition
        int thenPart = kNone;
        int elsePart = kNone;
        std::vector<int> body;             // a block's statements
    };

    std::vector<Expression> expressions;
    std::vector<Statement> statements;
    std::vector<int> program;              // the statements at the top level, in order
};

} // namespace vireloom::code
