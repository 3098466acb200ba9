#pragma once

#include "controllerstate.h"

#include <string>
#include <vector>

namespace vireloom::sim {

// The program's execution trace as request 47 serves it, block by block. The PC appends the
// blocks as they come, angle brackets included, so the layout is made to read cleanly that way:
//   block 0 opens with "<" and the title header ("<Program running:"), never a bare "<";
//   sections follow: "inputs:", "outputs:", then "parameters:" last, holding every program
//   variable in index order, one " name = value" line each;
//   a block that is not the last is at least 1024 characters, ends at the end of a value line
//   (blank-padded) and the next one starts with its line break, so "... = 3   ><\r\n..." reads
//   as the value 3 followed by the next line;
//   the last block is shorter than 1024 characters where the text allows.
class PeekLayout {
public:
    static constexpr size_t kBlockSize = 1024;
    static constexpr int kBlocks = 4;
    // Past the text: not "<>", which would mean "not ready yet".
    static constexpr const char *kPastTheEnd = "< >";

    static std::vector<std::string> blocks(const ControllerState &state, bool parametersAtBlockStart);

private:
    struct Line {
        std::string text;
        bool value = false;
    };

    static std::vector<Line> lines(const ControllerState &state);
    static std::vector<std::string> pack(const std::vector<Line> &lines, size_t target, bool breakBeforeParameters);
};

} // namespace vireloom::sim
