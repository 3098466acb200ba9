#pragma once

#include <cstdint>
#include <string>

namespace vireloom::code {

// One token of a program's source.
struct Token {
    enum class Kind {
        End,
        Name,
        Number,
        Keyword,      // input, output, var, if, else
        Punctuation,  // ( ) { } , ; = and the operators
        Invalid,      // a character the language does not know, or a malformed number
    };

    Kind kind = Kind::End;
    std::string text;
    int64_t value = 0;   // a number's value, saturated far beyond the 16-bit range
    int line = 1;

    bool is(Kind k, const char *t) const { return kind == k && text == t; }
    bool isPunctuation(const char *t) const { return is(Kind::Punctuation, t); }
    bool isKeyword(const char *t) const { return is(Kind::Keyword, t); }
};

} // namespace vireloom::code
