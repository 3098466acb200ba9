#pragma once

#include "compileerror.h"
#include "declarations.h"
#include "lexer.h"
#include "syntaxtree.h"

#include <string_view>
#include <vector>

namespace vireloom::code {

// Reads a program's source into its declarations and syntax tree, checking names as it goes.
// Every error is noted with its line; after a syntax error it goes on at the next ";", so one
// check reports several errors. Nesting is bounded, so no source can exhaust the stack.
class Parser {
public:
    static constexpr int kMaxNesting = 32;
    static constexpr size_t kMaxErrors = 20;

    Parser(std::string_view source, Declarations &declarations, SyntaxTree &tree, std::vector<CompileError> &errors);

    void parseProgram();

private:
    void advance();
    bool accept(const char *punctuation);
    bool expect(const char *punctuation);
    bool expectName(std::string &name);
    void error(const std::string &text);
    void errorAt(int line, const std::string &text);
    void recover();
    bool stopped() const;
    bool withinNesting(int depth, const char *what);

    bool declaration();
    bool symbols(SymbolRef::Kind kind);
    bool variables();
    bool initialValue(int16_t &value);
    void declare(const std::string &name, SymbolRef::Kind kind, int line, int16_t value = 0);

    int statement(int depth);
    int assignment();
    int conditional(int depth);
    int body(int depth);
    int block(int depth);
    int emptyStatement(int line);
    int addStatement(SyntaxTree::Statement statement);

    int expression(int depth);
    int binary(int minimumPrecedence, int depth);
    int unary(int depth);
    int primary(int depth);
    int literal(int64_t value);
    int addExpression(SyntaxTree::Expression expression);

    Lexer m_lexer;
    Token m_token;
    Declarations &m_declarations;
    SyntaxTree &m_tree;
    std::vector<CompileError> &m_errors;
    bool m_abandoned = false;
};

} // namespace vireloom::code
