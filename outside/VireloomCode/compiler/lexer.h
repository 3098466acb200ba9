#pragma once

#include "token.h"

#include <string_view>

namespace vireloom::code {

// Cuts the source into tokens, one at a time. "//" starts a comment that runs to the line end.
class Lexer {
public:
    explicit Lexer(std::string_view source) : m_source(source) {}

    Token next();
    static bool isKeyword(std::string_view word);

private:
    void skipBlanksAndComments();
    Token name();
    Token number();
    Token punctuation();
    char peek(size_t ahead = 0) const;

    std::string_view m_source;
    size_t m_position = 0;
    int m_line = 1;
};

} // namespace vireloom::code
