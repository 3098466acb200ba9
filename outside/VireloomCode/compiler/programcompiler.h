#pragma once

#include "compilation.h"

#include <string_view>

namespace vireloom::code {

// The controller-program compiler: source text in, image and symbol lists out.
//
//   program     = { declaration | statement }
//   declaration = ("input" | "output") name { "," name } ";"
//               | "var" name [ "=" [ "-" ] number ] { "," ... } ";"
//   statement   = name "=" expression ";" | "if" "(" expression ")" statement [ "else" statement ]
//               | "{" { statement } "}" | ";"
//   expression  = operators || && == != < <= > >= + - * / % (weakest first), unary - !,
//                 numbers (decimal or 0x hexadecimal, -32768 to 65535), names, parentheses
//
// There are no loops: the program runs once from top to bottom on every scan. Inputs can only
// be read; outputs and variables are assigned. Every limit of the controller is a compile error
// with its line, so an image that compiles always fits 16 pages.
class ProgramCompiler {
public:
    static Compilation compile(std::string_view source);
};

} // namespace vireloom::code
