#include "compilation.h"

namespace vireloom::code {

/*! \brief The text the user is shown: the summary of a good program, or one line per error. */
std::string Compilation::message() const
{
    if (succeeded())
        return "Syntax check passed: " + std::to_string(inputs.size()) + " inputs, " + std::to_string(outputs.size())
               + " outputs, " + std::to_string(variables.size()) + " variables, " + std::to_string(image.size())
               + " bytes.";
    std::string text;
    for (const CompileError &error : errors) {
        if (!text.empty())
            text += '\n';
        text += "Line " + std::to_string(error.line) + ": " + error.text;
    }
    return text;
}

} // namespace vireloom::code
