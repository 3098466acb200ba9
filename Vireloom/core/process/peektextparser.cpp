/*
 * Builds the rows and the parameters in one pass over the lines. Each header or value line adds a
 * row; once the parameter section is open, a value line also adds a parameter and its row number,
 * so those two lists stay equally long.
 */
#include "peektextparser.h"

#include "peekline.h"

namespace vireloom {

PeekParse PeekTextParser::Parse(std::string_view text)
{
    PeekParse parse;
    bool inParameters = false;
    for (const std::string_view line : PeekLine::Split(text)) {
        if (PeekLine::IsHeader(line)) {
            // Once open, the section stays open through later headers.
            inParameters = inParameters || PeekLine::OpensParameters(line);
            parse.rows.push_back(PeekRow{true, PeekLine::SectionName(line), {}, 0});
            // Taken after the push, so a header in row 0 gives 1.
            parse.firstParameterRow = static_cast<int>(parse.rows.size());
            continue;
        }
        const PeekLine::Value value = PeekLine::ReadValue(line);
        if (value.kind == PeekLine::Kind::Empty)
            continue;
        if (value.kind == PeekLine::Kind::NameOnly) {
            parse.endedEarly = true;
            break;
        }
        const int row = static_cast<int>(parse.rows.size());
        parse.rows.push_back(PeekRow{false, {}, value.name, value.value});
        if (inParameters && parse.parameters.size() < ProgramParameter::MaxCount) {
            parse.parameters.push_back(ProgramParameter{value.name, value.value});
            parse.parameterRows.push_back(row);
        }
    }
    return parse;
}

} // namespace vireloom
