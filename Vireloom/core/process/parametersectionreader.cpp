/*
 * Walks the lines in two phases: everything up to and including the opening header is dropped,
 * then each line with both a name and a value becomes a parameter.
 */
#include "parametersectionreader.h"

#include "peekline.h"

namespace vireloom {

std::vector<ProgramParameter> ParameterSectionReader::Read(std::string_view text)
{
    std::vector<ProgramParameter> parameters;
    bool inParameters = false;
    for (const std::string_view line : PeekLine::Split(text)) {
        if (!inParameters) {
            inParameters = PeekLine::OpensParameters(line);
            continue;
        }
        const PeekLine::Value value = PeekLine::ReadValue(line);
        if (value.kind != PeekLine::Kind::NameAndValue)
            continue;
        parameters.push_back(ProgramParameter{value.name, value.value});
        // Stops right at 256 parameters; the text after that is not looked at.
        if (parameters.size() == ProgramParameter::MaxCount)
            break;
    }
    return parameters;
}

} // namespace vireloom
