#pragma once

#include "compileerror.h"
#include "opcode.h"
#include "syntaxtree.h"

#include <cstdint>
#include <vector>

namespace vireloom::code {

// Turns the syntax tree into code, in the canonical shapes the disassembler reads back:
//   if (c) S          ->  c JZ L; S; L:
//   if (c) S else T   ->  c JZ L1; S; JMP L2; L1: T; L2:
// An assignment is its value's postfix code and one store. Nothing is folded but the minus of
// a negative number, which the parser already made a literal.
class CodeGenerator {
public:
    CodeGenerator(const SyntaxTree &tree, std::vector<CompileError> &errors);

    // The code with its END, or empty when it would not fit \a budget bytes or the stack.
    std::vector<uint8_t> generate(size_t budget);

private:
    bool statement(int index);
    bool assignment(const SyntaxTree::Statement &statement);
    bool conditional(const SyntaxTree::Statement &statement);
    void expression(int index);
    int stackNeeded(int index) const;
    void emit(Opcode opcode);
    void emitOperand(Opcode opcode, int operand);
    size_t emitJump(Opcode opcode);
    void land(size_t jump);
    bool fits(int line);

    const SyntaxTree &m_tree;
    std::vector<CompileError> &m_errors;
    std::vector<uint8_t> m_code;
    size_t m_budget = 0;
};

} // namespace vireloom::code
