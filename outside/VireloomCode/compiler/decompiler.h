#pragma once

#include "imagefault.h"
#include "instruction.h"
#include "verifiedprogram.h"

#include <optional>
#include <string>
#include <vector>

namespace vireloom::code {

// Reads a verified program's code back into statements by recognising the shapes the code
// generator makes, and rebuilds each expression in infix with the fewest parentheses. Code in
// any other shape is reported, never guessed at.
class Decompiler {
public:
    Decompiler(const VerifiedProgram &program, std::vector<std::string> variableNames);

    std::optional<std::vector<std::string>> statements(ImageFault &fault);

private:
    struct Statement {
        std::string text;                 // an assignment, or the condition of an "if"
        bool conditional = false;
        bool hasElse = false;
        std::vector<Statement> thenPart;
        std::vector<Statement> elsePart;
    };
    struct Value {
        std::string text;
        int precedence = 0;
        bool literal = false;
    };

    bool sequence(size_t &offset, size_t end, bool thenPart, int depth, std::vector<Statement> &out);
    bool statement(size_t &offset, size_t end, int depth, std::vector<Statement> &out);
    bool conditional(const Instruction &jump, size_t end, int depth, std::string condition, size_t &offset,
                     std::vector<Statement> &out);
    bool operation(const Instruction &instruction, std::vector<Value> &stack);
    std::string nameOf(const Instruction &instruction) const;
    static void print(const std::vector<Statement> &statements, int indent, std::vector<std::string> &lines);
    static void printConditional(const Statement &statement, int indent, const std::string &lead,
                                 std::vector<std::string> &lines);
    bool fail(const char *reason, size_t offset);

    const VerifiedProgram &m_program;
    std::vector<std::string> m_variableNames;
    ImageFault m_fault;
};

} // namespace vireloom::code
