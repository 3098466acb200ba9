#include "peektext.h"

#include <algorithm>

namespace vireloom::sim {

namespace {

void addPoints(std::string &text, const ControllerState &state, bool outputs)
{
    for (const ModuleState &m : state.modules) {
        const int first = outputs ? 0 : m.outputs();
        const int last = outputs ? m.outputs() : m.points();
        for (int point = first; point < last; ++point) {
            const std::string &name = m.names[static_cast<size_t>(point)];
            if (!name.empty())
                text += " " + name + " = " + std::to_string(m.values[static_cast<size_t>(point)]) + "\r\n";
        }
    }
}

} // namespace

/*! \brief The whole trace; its length is never a multiple of the block size. */
std::string PeekText::build(const ControllerState &state)
{
    std::string text = "inputs:\r\n";
    addPoints(text, state, false);
    text += "outputs:\r\n";
    addPoints(text, state, true);
    text += "parameters:\r\n";
    const size_t count = std::min(state.programNames.size(), static_cast<size_t>(ControllerState::kParameters));
    for (size_t i = 0; i < count; ++i)
        text += " " + state.programNames[i] + " = " + std::to_string(state.parameters[i]) + "\r\n";
    // A last block of exactly 1024 characters would tell the PC that another one follows.
    if (text.size() % kBlockSize == 0)
        text += "\r\n";
    return text;
}

/*! \brief Block \a index of \a text; past the end a bare line break, never an empty reply. */
std::string PeekText::block(const std::string &text, int index)
{
    const size_t start = static_cast<size_t>(index) * kBlockSize;
    if (start >= text.size())
        return "\r\n";
    return text.substr(start, kBlockSize);
}

} // namespace vireloom::sim
