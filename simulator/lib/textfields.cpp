/*
 * Splits text at whitespace and parses whole numbers strictly.
 */
#include "textfields.h"

#include <charconv>
#include <sstream>

namespace vireloom::sim {

std::vector<std::string> TextFields::words(const std::string &text)
{
    std::istringstream stream(text);
    std::vector<std::string> result;
    for (std::string word; stream >> word;)
        result.push_back(word);
    return result;
}

std::optional<long> TextFields::number(std::string_view text, int base)
{
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    // The end check refuses "12x"; the error check covers empty text and values too large for
    // long. A leading blank or "+" fails as well.
    if (error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace vireloom::sim
