/*
 * Cuts program text into tokens on demand, moving forward once with a position and a line counter.
 * next() skips blanks and comments, then picks a scanner by the first character; the scanner
 * consumes its characters before returning, so the following call starts right behind them. Bad
 * input is not reported here: it becomes an Invalid token, and the parser words the message.
 */
#include "lexer.h"

#include <array>

namespace vireloom::code {

namespace {

// A value that has reached this stops growing. Below it, one more digit gives less than 2^44, so
// the 64-bit value cannot overflow however long the literal is, and a saturated one still lies far
// above 65535.
constexpr int64_t kSaturated = int64_t{1} << 40;

bool isLetter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexDigit(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

/*! \brief True for the words the language keeps for itself. */
bool Lexer::isKeyword(std::string_view word)
{
    static constexpr std::array<std::string_view, 5> keywords = {"input", "output", "var", "if", "else"};
    for (std::string_view keyword : keywords)
        if (word == keyword)
            return true;
    return false;
}

/*! \brief The next token; End at the end of the source, and again after it. */
Token Lexer::next()
{
    skipBlanksAndComments();
    if (m_position >= m_source.size())
        return {Token::Kind::End, "end of program", 0, m_line};
    const char c = peek();
    if (isLetter(c))
        return name();
    if (isDigit(c))
        return number();
    return punctuation();
}

void Lexer::skipBlanksAndComments()
{
    while (m_position < m_source.size()) {
        const char c = peek();
        if (c == '\n') {
            ++m_line;
            ++m_position;
        } else if (c == ' ' || c == '\t' || c == '\r') {
            ++m_position;
        } else if (c == '/' && peek(1) == '/') {
            // Stops in front of the newline, so that the first branch of the loop counts the line.
            while (m_position < m_source.size() && peek() != '\n')
                ++m_position;
        } else {
            return;
        }
    }
}

Token Lexer::name()
{
    const size_t start = m_position;
    while (isLetter(peek()) || isDigit(peek()))
        ++m_position;
    std::string text(m_source.substr(start, m_position - start));
    const Token::Kind kind = isKeyword(text) ? Token::Kind::Keyword : Token::Kind::Name;
    return {kind, std::move(text), 0, m_line};
}

// Decimal, or hexadecimal after "0x"; a letter or digit glued to the end makes it malformed.
Token Lexer::number()
{
    const size_t start = m_position;
    const bool hexadecimal = peek() == '0' && (peek(1) == 'x' || peek(1) == 'X');
    const int base = hexadecimal ? 16 : 10;
    if (hexadecimal)
        m_position += 2;
    int64_t value = 0;
    size_t digits = 0;
    // hexDigit() also accepts a to f, so the test against the base ends a decimal at a letter:
    // "12ab" reads 12 and leaves "ab" for the glued test.
    for (int digit = hexDigit(peek()); digit >= 0 && digit < base; digit = hexDigit(peek())) {
        value = value >= kSaturated ? kSaturated : value * base + digit;
        ++m_position;
        ++digits;
    }
    const bool glued = isLetter(peek()) || isDigit(peek());
    while (isLetter(peek()) || isDigit(peek()))
        ++m_position;
    std::string text(m_source.substr(start, m_position - start));
    // A bare "0x" has no digits and is refused like a glued literal.
    if (digits == 0 || glued)
        return {Token::Kind::Invalid, std::move(text), 0, m_line};
    return {Token::Kind::Number, std::move(text), value, m_line};
}

Token Lexer::punctuation()
{
    static constexpr std::array<std::string_view, 6> pairs = {"<=", ">=", "==", "!=", "&&", "||"};
    // Pairs go first, or "<=" would come out as "<" and "=". A lone "&" or "|" is in neither table
    // and turns Invalid.
    for (std::string_view pair : pairs) {
        if (m_source.substr(m_position, 2) == pair) {
            m_position += 2;
            return {Token::Kind::Punctuation, std::string(pair), 0, m_line};
        }
    }
    static constexpr std::string_view singles = "(){},;=+-*/%<>!";
    const char c = peek();
    ++m_position;
    const bool known = singles.find(c) != std::string_view::npos && c != '\0';
    return {known ? Token::Kind::Punctuation : Token::Kind::Invalid, std::string(1, c), 0, m_line};
}

char Lexer::peek(size_t ahead) const
{
    // Past the end this gives '\0', neither letter nor digit, so the scanning loops need no bounds
    // check of their own.
    return m_position + ahead < m_source.size() ? m_source[m_position + ahead] : '\0';
}

} // namespace vireloom::code
