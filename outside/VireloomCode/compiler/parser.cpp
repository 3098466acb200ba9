/*
 * Recursive-descent parser with one token of lookahead: m_token is the next unread token, and the
 * methods test it before they advance. Declarations go to the symbol lists as they are met, so a
 * name must be declared above its first use. Statements and expressions are appended to the tree's
 * arrays, and their indexes are handed up to the caller. kNone means the construct failed and its
 * error is noted; it travels up to the nearest statement loop, which calls recover(). The error
 * limit or m_abandoned ends those loops through stopped().
 */
#include "parser.h"

#include "imagelayout.h"
#include "opcodetable.h"

#include <cstdio>

namespace vireloom::code {

namespace {

// Literals may be written as signed or unsigned 16-bit numbers, and both are kept in an int16_t:
// 65535 becomes -1 and 40000 becomes -25536.
constexpr int64_t kLowestLiteral = -32768;
constexpr int64_t kHighestLiteral = 65535;
// Every expression node becomes at least one byte of code.
constexpr size_t kMaxExpressionNodes = ImageLayout::kMaxImage;

std::string quoted(const std::string &name)
{
    return "\"" + name + "\"";
}

std::string describe(const Token &token)
{
    // The end of the source has no spelling to quote, so its text stands bare: expected ";" before
    // end of program.
    if (token.kind == Token::Kind::End)
        return token.text;
    if (token.kind == Token::Kind::Invalid && token.text.size() == 1) {
        // The unsigned cast keeps bytes above 0x7F from turning negative: a byte 0xC3 is reported
        // as character code 195, not as a broken character in the message.
        const auto c = static_cast<unsigned char>(token.text[0]);
        if (c < 0x20 || c > 0x7E) {
            char code[32];
            std::snprintf(code, sizeof code, "character code %d", c);
            return code;
        }
    }
    return quoted(token.text);
}

} // namespace

Parser::Parser(std::string_view source, Declarations &declarations, SyntaxTree &tree,
               std::vector<CompileError> &errors)
    : m_lexer(source), m_declarations(declarations), m_tree(tree), m_errors(errors)
{
    // Loads the first token; parseProgram() relies on m_token being filled already.
    advance();
}

/*! \brief Reads the whole source: declarations and statements in any order at the top level. */
void Parser::parseProgram()
{
    while (m_token.kind != Token::Kind::End && !stopped()) {
        // A stray "else" is left to statement(), which has the message for it.
        if (m_token.kind == Token::Kind::Keyword && !m_token.isKeyword("if") && !m_token.isKeyword("else")) {
            if (!declaration())
                recover();
            continue;
        }
        // recover() stops in front of a "}" without taking it. Outside a block nobody else will,
        // so it must be consumed here or the loop would stay on it forever.
        if (m_token.isPunctuation("}")) {
            error("unexpected \"}\"");
            advance();
            continue;
        }
        const int index = statement(0);
        if (index == SyntaxTree::kNone)
            recover();
        else
            m_tree.program.push_back(index);
    }
}

void Parser::advance()
{
    m_token = m_lexer.next();
}

bool Parser::accept(const char *punctuation)
{
    if (!m_token.isPunctuation(punctuation))
        return false;
    advance();
    return true;
}

bool Parser::expect(const char *punctuation)
{
    if (accept(punctuation))
        return true;
    error("expected \"" + std::string(punctuation) + "\" before " + describe(m_token));
    return false;
}

bool Parser::expectName(std::string &name)
{
    // On failure neither the token nor the name is touched, so the caller's recover() starts at
    // the offending token.
    if (m_token.kind != Token::Kind::Name) {
        error("expected a name before " + describe(m_token));
        return false;
    }
    name = m_token.text;
    advance();
    return true;
}

void Parser::error(const std::string &text)
{
    errorAt(m_token.line, text);
}

void Parser::errorAt(int line, const std::string &text)
{
    // Further errors are dropped, and at the same count stopped() turns true, so the list never
    // grows past kMaxErrors through this parser.
    if (m_errors.size() < kMaxErrors)
        m_errors.push_back({line, text});
}

// After a syntax error: on at the next statement, past the ";" that ends this one, or at the
// "}" that ends the block around it.
void Parser::recover()
{
    while (m_token.kind != Token::Kind::End && !m_token.isPunctuation("}")) {
        // Looked at before advancing, because the ";" itself has to be taken as well. In "a = ; b
        // = 1;" the error arises at the first ";", and parsing resumes at "b".
        const bool end = m_token.isPunctuation(";");
        advance();
        if (end)
            return;
    }
}

bool Parser::stopped() const
{
    return m_abandoned || m_errors.size() >= kMaxErrors;
}

// Nesting is bounded so that no source can run the parser, the code generator or the
// disassembler out of stack; past the bound the check ends.
bool Parser::withinNesting(int depth, const char *what)
{
    // Level 32 is still accepted and 33 is refused. Setting m_abandoned, rather than only noting
    // the error, keeps the enclosing blocks from going on with the rest of the source.
    if (depth <= kMaxNesting)
        return true;
    error(std::string(what) + " nested deeper than 32 levels");
    m_abandoned = true;
    return false;
}

bool Parser::declaration()
{
    // A copy, since advance() overwrites m_token.
    const Token keyword = m_token;
    advance();
    if (keyword.isKeyword("var"))
        return variables();
    return symbols(keyword.isKeyword("input") ? SymbolRef::Kind::Input : SymbolRef::Kind::Output);
}

// "input a, b;" or "output c;"
bool Parser::symbols(SymbolRef::Kind kind)
{
    do {
        // Taken before the name is consumed, so that an error from declare() names the line of the
        // name even when the comma follows on a later one. Such an error does not end the list:
        // the names after it are still declared.
        const int line = m_token.line;
        std::string name;
        if (!expectName(name))
            return false;
        declare(name, kind, line);
    } while (accept(","));
    return expect(";");
}

// "var a = 250, b = -5, c;"
bool Parser::variables()
{
    do {
        const int line = m_token.line;
        std::string name;
        int16_t value = 0;
        // The initial value is optional: without "=" the second half is not evaluated further and
        // value stays 0.
        if (!expectName(name) || (accept("=") && !initialValue(value)))
            return false;
        declare(name, SymbolRef::Kind::Variable, line, value);
    } while (accept(","));
    return expect(";");
}

bool Parser::initialValue(int16_t &value)
{
    const bool negative = accept("-");
    if (m_token.kind != Token::Kind::Number) {
        error("expected a number before " + describe(m_token));
        return false;
    }
    // Negating cannot overflow, as the lexer saturates values far below the 64-bit limit. The sign
    // is applied before the range test, so 40000 passes but -40000 does not.
    const int64_t number = negative ? -m_token.value : m_token.value;
    if (number < kLowestLiteral || number > kHighestLiteral) {
        error("number out of range (-32768 to 65535)");
        return false;
    }
    value = static_cast<int16_t>(number);
    advance();
    return true;
}

void Parser::declare(const std::string &name, SymbolRef::Kind kind, int line, int16_t value)
{
    // Checked first, so an overlong name never enters the symbol lists.
    if (name.size() > ImageLayout::kMaxNameLength) {
        errorAt(line, quoted(name) + " is longer than 15 characters");
        return;
    }
    switch (m_declarations.declare(name, kind, value)) {
    case Declarations::Result::Added: break;
    case Declarations::Result::Duplicate: errorAt(line, quoted(name) + " is declared twice"); break;
    case Declarations::Result::TooManySymbols: errorAt(line, "more than 64 inputs and outputs"); break;
    case Declarations::Result::TooManyVariables: errorAt(line, "more than 128 variables"); break;
    }
}

int Parser::statement(int depth)
{
    if (!withinNesting(depth, "statements"))
        return SyntaxTree::kNone;
    if (m_token.isKeyword("if"))
        return conditional(depth);
    // Free-standing braces open a level of their own, unlike those directly under an "if", which
    // go through body().
    if (m_token.isPunctuation("{"))
        return block(depth + 1);
    if (m_token.isPunctuation(";")) {
        const int line = m_token.line;
        advance();
        return emptyStatement(line);
    }
    if (m_token.kind == Token::Kind::Keyword) {
        error(m_token.isKeyword("else") ? "\"else\" without \"if\"" : "declarations belong at the top level");
        return SyntaxTree::kNone;
    }
    return assignment();
}

// "name = expression;"
int Parser::assignment()
{
    const int line = m_token.line;
    std::string name;
    if (!expectName(name))
        return SyntaxTree::kNone;
    // Looked up before the expression is read, but judged only afterwards, so that errors inside
    // the expression are found too.
    const std::optional<SymbolRef> target = m_declarations.find(name);
    if (!expect("="))
        return SyntaxTree::kNone;
    const int value = expression(0);
    if (value == SyntaxTree::kNone || !expect(";"))
        return SyntaxTree::kNone;
    // The statement was read whole: the check goes on with the next one.
    if (!target || target->kind == SymbolRef::Kind::Input) {
        errorAt(line, quoted(name) + (target ? " is an input and cannot be assigned" : " is not declared"));
        // An empty block stands in for the bad assignment. With kNone the caller would run
        // recover(), and as this ";" is already consumed, that would skip the next statement
        // unchecked.
        return emptyStatement(line);
    }
    return addStatement({SyntaxTree::Statement::Kind::Assign, line, *target, value, SyntaxTree::kNone,
                         SyntaxTree::kNone, {}});
}

// "if (condition) statement [else statement]"
int Parser::conditional(int depth)
{
    const int line = m_token.line;
    advance();
    if (!expect("("))
        return SyntaxTree::kNone;
    const int condition = expression(0);
    if (condition == SyntaxTree::kNone || !expect(")"))
        return SyntaxTree::kNone;
    // An "else" belongs to the nearest "if": in "if (a) if (b) x = 1; else x = 2;" the inner call
    // sees the "else" first and takes it.
    const int thenPart = body(depth + 1);
    if (thenPart == SyntaxTree::kNone)
        return SyntaxTree::kNone;
    int elsePart = SyntaxTree::kNone;
    if (m_token.isKeyword("else")) {
        advance();
        elsePart = body(depth + 1);
        if (elsePart == SyntaxTree::kNone)
            return SyntaxTree::kNone;
    }
    return addStatement({SyntaxTree::Statement::Kind::If, line, {}, condition, thenPart, elsePart, {}});
}

// The statement under an "if" or "else": its braces open no further level.
int Parser::body(int depth)
{
    // The depth already counts the "if", so "if (a) { x = 1; }" costs one level, not two.
    return m_token.isPunctuation("{") ? block(depth) : statement(depth);
}

// "{ statements }" at nesting level \a depth; a statement in error is skipped so that the rest
// of the block is checked.
int Parser::block(int depth)
{
    if (!withinNesting(depth, "statements"))
        return SyntaxTree::kNone;
    const int line = m_token.line;
    advance();
    std::vector<int> statements;
    // A failed statement may leave the token at a "}", which then ends this block; the end of the
    // source must stop the loop as well, or an unclosed block would never finish.
    while (!m_token.isPunctuation("}") && m_token.kind != Token::Kind::End && !stopped()) {
        const int index = statement(depth);
        if (index != SyntaxTree::kNone) {
            statements.push_back(index);
        } else {
            recover();
        }
    }
    if (!expect("}"))
        return SyntaxTree::kNone;
    return addStatement({SyntaxTree::Statement::Kind::Block, line, {}, SyntaxTree::kNone, SyntaxTree::kNone,
                         SyntaxTree::kNone, std::move(statements)});
}

int Parser::emptyStatement(int line)
{
    return addStatement({SyntaxTree::Statement::Kind::Block, line, {}, SyntaxTree::kNone, SyntaxTree::kNone,
                         SyntaxTree::kNone, {}});
}

int Parser::addStatement(SyntaxTree::Statement statement)
{
    // Parts are stored before the statement that holds them, so links point to lower indexes.
    // Indexes also stay valid when the array grows, which references would not.
    m_tree.statements.push_back(std::move(statement));
    return static_cast<int>(m_tree.statements.size() - 1);
}

int Parser::expression(int depth)
{
    return binary(1, depth);
}

// Operators of one strength and stronger, left-associative.
int Parser::binary(int minimumPrecedence, int depth)
{
    // Precedence climbing. The right side accepts only stronger operators, so in "a - b - c" it is
    // just b, and the loop then builds (a - b) - c. In "a + b * c" the stronger "*" is taken by
    // the inner call, giving a + (b * c).
    int left = unary(depth);
    while (left != SyntaxTree::kNone) {
        const OpcodeInfo *op = m_token.kind == Token::Kind::Punctuation ? OpcodeTable::binaryOperator(m_token.text)
                                                                        : nullptr;
        // A weaker operator is left unread for an outer call; a token that is no binary operator,
        // such as ")" or ";", ends the expression here.
        if (!op || op->precedence < minimumPrecedence)
            break;
        advance();
        const int right = binary(op->precedence + 1, depth);
        if (right == SyntaxTree::kNone)
            return SyntaxTree::kNone;
        left = addExpression({SyntaxTree::Expression::Kind::Binary, 0, {}, op, left, right});
    }
    return left;
}

// A minus straight before a number makes a negative number, not an operation.
int Parser::unary(int depth)
{
    const bool negate = m_token.isPunctuation("-");
    if (!negate && !m_token.isPunctuation("!"))
        return primary(depth);
    // Each prefix operator costs a level just as a parenthesis does, because both recurse: sixteen
    // times "-(" uses up all 32.
    if (!withinNesting(depth + 1, "expression"))
        return SyntaxTree::kNone;
    advance();
    // Folding the sign first is what lets "-40000" fail the range test. In "a -5" the minus never
    // gets here: binary() has taken it as a subtraction.
    if (negate && m_token.kind == Token::Kind::Number) {
        const int64_t value = m_token.value;
        advance();
        return literal(-value);
    }
    // The operand is another unary, not a whole expression, so "-a * b" is (-a) * b.
    const int operand = unary(depth + 1);
    if (operand == SyntaxTree::kNone)
        return SyntaxTree::kNone;
    const OpcodeInfo &op = OpcodeTable::info(negate ? Opcode::Negate : Opcode::Not);
    return addExpression({SyntaxTree::Expression::Kind::Unary, 0, {}, &op, operand, SyntaxTree::kNone});
}

int Parser::primary(int depth)
{
    if (m_token.kind == Token::Kind::Number) {
        const int64_t value = m_token.value;
        advance();
        return literal(value);
    }
    if (m_token.kind == Token::Kind::Name) {
        const std::string name = m_token.text;
        const std::optional<SymbolRef> symbol = m_declarations.find(name);
        if (!symbol) {
            error(quoted(name) + " is not declared");
            return SyntaxTree::kNone;
        }
        advance();
        return addExpression({SyntaxTree::Expression::Kind::Symbol, 0, *symbol, nullptr, SyntaxTree::kNone,
                              SyntaxTree::kNone});
    }
    if (m_token.isPunctuation("(")) {
        if (!withinNesting(depth + 1, "expression"))
            return SyntaxTree::kNone;
        advance();
        const int inner = expression(depth + 1);
        if (inner == SyntaxTree::kNone || !expect(")"))
            return SyntaxTree::kNone;
        // Parentheses leave no node of their own; the grouping shows only in how the nodes are
        // linked.
        return inner;
    }
    error("expected a value before " + describe(m_token));
    return SyntaxTree::kNone;
}

int Parser::literal(int64_t value)
{
    if (value < kLowestLiteral || value > kHighestLiteral) {
        error("number out of range (-32768 to 65535)");
        return SyntaxTree::kNone;
    }
    // Through int16_t to the signed reading: 0xFFFF and -1 give the same node, with value -1.
    return addExpression({SyntaxTree::Expression::Kind::Literal, static_cast<int>(static_cast<int16_t>(value)), {},
                          nullptr, SyntaxTree::kNone, SyntaxTree::kNone});
}

int Parser::addExpression(SyntaxTree::Expression expression)
{
    // The cap also bounds the memory a long source can take for expressions, before any code is
    // generated.
    if (m_tree.expressions.size() >= kMaxExpressionNodes) {
        error("program longer than 4096 bytes");
        m_abandoned = true;
        return SyntaxTree::kNone;
    }
    m_tree.expressions.push_back(expression);
    return static_cast<int>(m_tree.expressions.size() - 1);
}

} // namespace vireloom::code
