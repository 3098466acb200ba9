#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom::sim {

// The words and numbers of the simulator's own texts: description lines, flags and commands.
class TextFields {
public:
    // The words of \a text at runs of blanks.
    static std::vector<std::string> words(const std::string &text);
    // \a text as a whole number in \a base; nullopt when anything else stands in it.
    static std::optional<long> number(std::string_view text, int base = 10);
};

} // namespace vireloom::sim
