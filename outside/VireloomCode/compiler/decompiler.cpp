/*
 * Rebuilds source statements from bytecode by running it symbolically, with a stack that holds
 * expression text instead of numbers. sequence() and statement() consume instructions through one
 * shared offset, and conditional() calls sequence() again for the branches of an if. The resulting
 * tree is printed only after the whole code has been recognised. Any failure records its reason
 * and offset in m_fault and returns false up to statements().
 */
#include "decompiler.h"

#include "opcodetable.h"
#include "parser.h"

namespace vireloom::code {

namespace {

// Binds tighter than the operators, so a name or a number is not wrapped for its precedence.
constexpr int kAtom = OpcodeTable::kUnaryPrecedence + 1;
constexpr size_t kJumpLength = 3;

std::string parenthesised(const std::string &text, bool wrap)
{
    return wrap ? "(" + text + ")" : text;
}

} // namespace

Decompiler::Decompiler(const VerifiedProgram &program, std::vector<std::string> variableNames)
    : m_program(program), m_variableNames(std::move(variableNames))
{
}

/*! \brief The program's statements as listing lines, or nullopt with \a fault. */
std::optional<std::vector<std::string>> Decompiler::statements(ImageFault &fault)
{
    const std::span<const uint8_t> image = m_program.image();
    size_t offset = m_program.header().codeStart;
    std::vector<Statement> program;
    // The verified image ends with its END.
    if (!sequence(offset, image.size() - 1, false, 0, program)) {
        fault = m_fault;
        return std::nullopt;
    }
    std::vector<std::string> lines;
    print(program, 0, lines);
    return lines;
}

// The statements from \a offset to \a end. In the "then" part of an if-else the jump over the
// "else" part ends it three bytes early; \a offset then stands on that jump.
bool Decompiler::sequence(size_t &offset, size_t end, bool thenPart, int depth, std::vector<Statement> &out)
{
    // The limit is the parser's own, and it also bounds the recursion between sequence(),
    // statement() and conditional().
    if (depth > Parser::kMaxNesting)
        return fail("statements nested deeper than 32 levels", offset);
    while (offset < end) {
        // Only a Jump in the last three bytes marks an else part. A Jump anywhere else goes on to
        // statement() and ends as a fault in operation().
        if (thenPart && offset + kJumpLength == end
            && m_program.image()[offset] == static_cast<uint8_t>(Opcode::Jump))
            return true;
        if (!statement(offset, end, depth, out))
            return false;
    }
    return true;
}

// One assignment or one if: the postfix code of a value, then a store or a conditional jump.
bool Decompiler::statement(size_t &offset, size_t end, int depth, std::vector<Statement> &out)
{
    const std::span<const uint8_t> image = m_program.image();
    std::vector<Value> stack;
    ImageFault unused;
    while (offset < end) {
        // The result is dereferenced without a test, so offset must stand on an instruction
        // boundary of the verified image.
        const Instruction instruction = *Instruction::decode(image, offset, unused);
        if (instruction.next() > end)
            return fail("instruction across a statement's end", offset);
        // Moves on before the switch, so that conditional() starts at the first instruction of the
        // then part.
        offset = instruction.next();
        switch (instruction.opcode()) {
        case Opcode::StoreOutput:
        case Opcode::StoreVariable:
            // An empty stack leaves nothing to assign, and a second value would be left over with
            // no place in a source statement.
            if (stack.size() != 1)
                return fail("store without exactly one value", instruction.offset);
            out.push_back({nameOf(instruction) + " = " + stack.back().text + ";", false, false, {}, {}});
            return true;
        case Opcode::JumpIfZero:
            if (stack.size() != 1)
                return fail("condition without exactly one value", instruction.offset);
            return conditional(instruction, end, depth, stack.back().text, offset, out);
        default:
            if (!operation(instruction, stack))
                return false;
        }
    }
    // The range ran out while values were still waiting for a store or a conditional jump.
    return fail("statement without an end", offset);
}

// "c JZ L1; S; L1:" or "c JZ L1; S; JMP L2; L1: T; L2:"
bool Decompiler::conditional(const Instruction &jump, size_t end, int depth, std::string condition, size_t &offset,
                             std::vector<Statement> &out)
{
    const size_t thenEnd = jump.jumpTarget();
    if (thenEnd > end)
        return fail("jump out of its statement", jump.offset);
    Statement statement{std::move(condition), true, false, {}, {}};
    if (!sequence(offset, thenEnd, true, depth + 1, statement.thenPart))
        return false;
    // sequence() stops short only on the jump that skips the else part. With JumpIfZero at 10 and
    // 4 bytes of then part, that jump is at 17 and thenEnd is 20.
    if (offset < thenEnd) {
        const Instruction skip = *Instruction::decode(m_program.image(), offset, m_fault);
        const size_t elseEnd = skip.jumpTarget();
        if (elseEnd > end)
            return fail("jump out of its statement", skip.offset);
        offset = thenEnd;
        // Kept apart from elsePart because an else part may be empty; its jump is still in the
        // code and must appear in the listing for the image to be rebuilt.
        statement.hasElse = true;
        // Passes false for thenPart, so a Jump at the end of an else part is a fault and not
        // another else.
        if (!sequence(offset, elseEnd, false, depth + 1, statement.elsePart))
            return false;
    }
    out.push_back(std::move(statement));
    return true;
}

// A value pushed, or an operator applied to the values on the stack.
bool Decompiler::operation(const Instruction &instruction, std::vector<Value> &stack)
{
    const OpcodeInfo &op = *instruction.info;
    switch (op.opcode) {
    case Opcode::Push:
        stack.push_back({std::to_string(instruction.operand), kAtom, true});
        return true;
    case Opcode::LoadInput:
    case Opcode::LoadOutput:
    case Opcode::LoadVariable:
        stack.push_back({nameOf(instruction), kAtom, false});
        return true;
    default:
        break;
    }
    if (op.isUnaryOperator() && !stack.empty()) {
        Value &operand = stack.back();
        // "-5" would read back as a negative number, not as a minus applied to 5.
        const bool wrap = operand.precedence < op.precedence || operand.literal;
        operand = {op.symbol + parenthesised(operand.text, wrap), op.precedence, false};
        return true;
    }
    if (op.isBinaryOperator() && stack.size() >= 2) {
        // The right operand was pushed last, so it comes off first; the result then replaces the
        // left one in place.
        Value right = std::move(stack.back());
        stack.pop_back();
        Value &left = stack.back();
        // Equal precedence wraps only the right side, because operators group from the left: (a -
        // b) - c prints as "a - b - c", while a - (b - c) keeps its parentheses.
        left = {parenthesised(left.text, left.precedence < op.precedence) + " " + op.symbol + " "
                    + parenthesised(right.text, right.precedence <= op.precedence),
                op.precedence, false};
        return true;
    }
    return fail(stack.empty() ? "operator without a value" : "unexpected instruction", instruction.offset);
}

std::string Decompiler::nameOf(const Instruction &instruction) const
{
    const ImageHeader &header = m_program.header();
    // The index is not checked here, so the header lists and m_variableNames must cover every
    // operand in the code.
    const auto index = static_cast<size_t>(instruction.operand);
    switch (instruction.info->operand) {
    case Operand::Input: return header.inputs[index];
    case Operand::Output: return header.outputs[index];
    default: return m_variableNames[index];
    }
}

void Decompiler::print(const std::vector<Statement> &statements, int indent, std::vector<std::string> &lines)
{
    for (const Statement &statement : statements) {
        if (statement.conditional)
            printConditional(statement, indent, "", lines);
        else
            lines.push_back(std::string(static_cast<size_t>(indent) * 4, ' ') + statement.text);
    }
}

// An "else" part that is one if alone reads as "} else if (...) {".
void Decompiler::printConditional(const Statement &statement, int indent, const std::string &lead,
                                  std::vector<std::string> &lines)
{
    const std::string margin(static_cast<size_t>(indent) * 4, ' ');
    // With a lead, the text continues the last line, which must be the "}" that the calling level
    // has just added.
    if (lead.empty())
        lines.push_back(margin + "if (" + statement.text + ") {");
    else
        lines.back() += lead + "if (" + statement.text + ") {";
    print(statement.thenPart, indent + 1, lines);
    lines.push_back(margin + "}");
    const std::vector<Statement> &elsePart = statement.elsePart;
    // The chained if keeps the same indent, so a long else-if chain does not drift to the right.
    // Two or more statements, or a single assignment, get a plain else block.
    if (elsePart.size() == 1 && elsePart.front().conditional) {
        printConditional(elsePart.front(), indent, " else ", lines);
    } else if (statement.hasElse) {
        lines.back() += " else {";
        print(elsePart, indent + 1, lines);
        lines.push_back(margin + "}");
    }
}

bool Decompiler::fail(const char *reason, size_t offset)
{
    // Returns false so that callers can record the fault and leave in one statement; as they leave
    // at once, the first reason stands.
    m_fault = {reason, offset};
    return false;
}

} // namespace vireloom::code
