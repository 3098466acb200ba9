/*
 * Walks the syntax tree depth first and appends bytecode for a stack machine to m_code. Statements
 * check the stack depth before they emit an expression and the size afterwards; a failure adds an
 * error with its line and unwinds through false returns. Forward jumps are emitted with a zero
 * distance, which land() patches once the target is reached.
 */
#include "codegenerator.h"

#include "imagelayout.h"
#include "opcodetable.h"

#include <algorithm>

namespace vireloom::code {

namespace {

Opcode loadOf(SymbolRef::Kind kind)
{
    switch (kind) {
    case SymbolRef::Kind::Input: return Opcode::LoadInput;
    case SymbolRef::Kind::Output: return Opcode::LoadOutput;
    case SymbolRef::Kind::Variable: return Opcode::LoadVariable;
    }
    return Opcode::LoadVariable;
}

} // namespace

CodeGenerator::CodeGenerator(const SyntaxTree &tree, std::vector<CompileError> &errors)
    : m_tree(tree), m_errors(errors)
{
}

// The budget must be at least 1, since the subtraction below is unsigned. The first failing
// statement ends the run, so the partial code is never returned.
std::vector<uint8_t> CodeGenerator::generate(size_t budget)
{
    m_code.clear();
    // The END takes one byte of the budget.
    m_budget = budget - 1;
    for (int index : m_tree.program)
        if (!statement(index))
            return {};
    emit(Opcode::End);
    return m_code;
}

bool CodeGenerator::statement(int index)
{
    const SyntaxTree::Statement &s = m_tree.statements[static_cast<size_t>(index)];
    switch (s.kind) {
    case SyntaxTree::Statement::Kind::Assign: return assignment(s);
    case SyntaxTree::Statement::Kind::If: return conditional(s);
    case SyntaxTree::Statement::Kind::Block:
        return std::all_of(s.body.begin(), s.body.end(), [this](int inner) { return statement(inner); });
    }
    return false;
}

bool CodeGenerator::assignment(const SyntaxTree::Statement &s)
{
    if (stackNeeded(s.expression) > ImageLayout::kMaxStack) {
        m_errors.push_back({s.line, "expression too complex for the controller's stack"});
        return false;
    }
    expression(s.expression);
    emitOperand(s.target.kind == SymbolRef::Kind::Output ? Opcode::StoreOutput : Opcode::StoreVariable,
                s.target.index);
    // Size is checked after emitting, so m_code may briefly exceed the budget before the program
    // is rejected.
    return fits(s.line);
}

bool CodeGenerator::conditional(const SyntaxTree::Statement &s)
{
    if (stackNeeded(s.expression) > ImageLayout::kMaxStack) {
        m_errors.push_back({s.line, "expression too complex for the controller's stack"});
        return false;
    }
    expression(s.expression);
    const size_t skipThen = emitJump(Opcode::JumpIfZero);
    if (!fits(s.line) || !statement(s.thenPart))
        return false;
    if (s.elsePart == SyntaxTree::kNone) {
        land(skipThen);
        return true;
    }
    // The jump over the else part must be emitted before skipThen lands, so that a false condition
    // arrives behind it. With a then part of 4 bytes, the JumpIfZero distance is 4 + 3 = 7.
    const size_t skipElse = emitJump(Opcode::Jump);
    land(skipThen);
    if (!fits(s.line) || !statement(s.elsePart))
        return false;
    land(skipElse);
    return true;
}

void CodeGenerator::expression(int index)
{
    const SyntaxTree::Expression &e = m_tree.expressions[static_cast<size_t>(index)];
    switch (e.kind) {
    case SyntaxTree::Expression::Kind::Literal: emitOperand(Opcode::Push, e.value); break;
    case SyntaxTree::Expression::Kind::Symbol: emitOperand(loadOf(e.symbol.kind), e.symbol.index); break;
    case SyntaxTree::Expression::Kind::Unary:
        expression(e.left);
        emit(e.op->opcode);
        break;
    case SyntaxTree::Expression::Kind::Binary:
        expression(e.left);
        expression(e.right);
        emit(e.op->opcode);
        break;
    }
}

// The stack depth that evaluating expression \a index needs.
int CodeGenerator::stackNeeded(int index) const
{
    const SyntaxTree::Expression &e = m_tree.expressions[static_cast<size_t>(index)];
    switch (e.kind) {
    case SyntaxTree::Expression::Kind::Unary: return stackNeeded(e.left);
    // The left result stays on the stack while the right side is evaluated, hence the 1. So (a +
    // b) + c needs 2 places and a + (b + c) needs 3.
    case SyntaxTree::Expression::Kind::Binary: return std::max(stackNeeded(e.left), 1 + stackNeeded(e.right));
    default: return 1;
    }
}

void CodeGenerator::emit(Opcode opcode)
{
    m_code.push_back(static_cast<uint8_t>(opcode));
}

void CodeGenerator::emitOperand(Opcode opcode, int operand)
{
    emit(opcode);
    // The length includes the opcode, so 3 means a two-byte operand, high byte first: 300 becomes
    // 01 2C, and -5 becomes FF FB in two's complement.
    if (OpcodeTable::info(opcode).length() == 3)
        m_code.push_back(static_cast<uint8_t>((operand >> 8) & 0xFF));
    m_code.push_back(static_cast<uint8_t>(operand & 0xFF));
}

// A forward jump whose distance is filled in by land().
size_t CodeGenerator::emitJump(Opcode opcode)
{
    emitOperand(opcode, 0);
    // Gives the position of the high distance byte, which holds only while jumps have two-byte
    // operands.
    return m_code.size() - 2;
}

void CodeGenerator::land(size_t jump)
{
    // The distance counts from the byte after the jump: with the operand at 5 and the target at
    // 12, it is 12 - 7 = 5.
    const size_t distance = m_code.size() - (jump + 2);
    m_code[jump] = static_cast<uint8_t>(distance >> 8);
    m_code[jump + 1] = static_cast<uint8_t>(distance & 0xFF);
}

bool CodeGenerator::fits(int line)
{
    if (m_code.size() <= m_budget)
        return true;
    m_errors.push_back({line, "program longer than 4096 bytes"});
    return false;
}

} // namespace vireloom::code
