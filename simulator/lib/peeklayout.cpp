#include "peeklayout.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

constexpr const char *kParametersHeader = "parameters:";
// A reply stays within one 2048-byte datagram with its NUL.
constexpr size_t kLargestBlock = 1900;

std::string valueLine(const std::string &name, int16_t value)
{
    return " " + name + " = " + std::to_string(value);
}

// A name as request 44 gave it, unless a blank, "=" or a line break in it would split its line.
std::string parameterName(const std::vector<std::string> &names, size_t index)
{
    const std::string name = index < names.size() ? names[index] : std::string();
    const bool fits = !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return c > ' ' && c < 0x7F && c != '=';
    });
    return fits ? name : "v" + std::to_string(index);
}

} // namespace

/*! \brief The blocks of the peek text of \a state, framed as the replies go out. */
std::vector<std::string> PeekLayout::blocks(const ControllerState &state, bool parametersAtBlockStart)
{
    const std::vector<Line> text = lines(state);
    size_t length = 0;
    for (const Line &line : text)
        length += line.text.size() + 2;
    // Blocks just over 1024 characters, or larger when that is what it takes to fit four.
    const size_t target = std::clamp(length / kBlocks + 64, kBlockSize, kLargestBlock);
    return pack(text, target, parametersAtBlockStart);
}

std::vector<PeekLayout::Line> PeekLayout::lines(const ControllerState &state)
{
    const ProgramRuntime &runtime = state.runtime;
    if (!runtime.loaded)
        return {{"No program loaded:", false}};
    const code::ImageHeader &header = runtime.loaded->header();
    std::vector<Line> text = {{(state.programFlags & 1) ? "Program running:" : "Program stopped:", false},
                              {"inputs:", false}};
    for (size_t k = 0; k < header.inputs.size(); ++k)
        text.push_back({valueLine(header.inputs[k], runtime.inputValues[k]), true});
    text.push_back({"outputs:", false});
    for (size_t k = 0; k < header.outputs.size(); ++k)
        text.push_back({valueLine(header.outputs[k], runtime.outputValues[k]), true});
    text.push_back({kParametersHeader, false});
    for (size_t i = 0; i < header.variableCount(); ++i)
        text.push_back({valueLine(parameterName(state.programNames, i), state.parameters[i]), true});
    return text;
}

// Cuts after the first value line that brings a block to \a target characters. The line
// break that follows goes to the start of the next block, except before a forced break, where
// it ends the block so that the next one opens with "<parameters:".
std::vector<std::string> PeekLayout::pack(const std::vector<Line> &lines, size_t target, bool breakBeforeParameters)
{
    std::vector<std::string> blocks;
    std::string block = "<";
    const char *separator = "";
    for (size_t i = 0; i < lines.size(); ++i) {
        block += separator + lines[i].text;
        separator = "\r\n";
        const bool more = i + 1 < lines.size();
        const bool forcedBreak = breakBeforeParameters && more && lines[i + 1].text == kParametersHeader;
        if (more && ((lines[i].value && block.size() + 1 >= target) || forcedBreak)) {
            block.resize(std::max(block.size(), kBlockSize - (forcedBreak ? 3 : 1)), ' ');
            blocks.push_back(block + (forcedBreak ? "\r\n>" : ">"));
            block = "<";
            separator = forcedBreak ? "" : "\r\n";
        }
    }
    // A section header must end its line: a last "parameters:>" would be no header at all.
    blocks.push_back(block + (lines.back().value || lines.size() == 1 ? ">" : "\r\n>"));
    return blocks;
}

} // namespace vireloom::sim
