#include "replytext.h"

#include <cstdio>

namespace vireloom::sim {

namespace {

std::string joined(std::span<const long> numbers, bool hexadecimal)
{
    std::string text = "<";
    for (size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0)
            text += ' ';
        text += hexadecimal ? ReplyText::hex(static_cast<unsigned long>(numbers[i])) : std::to_string(numbers[i]);
    }
    return text + '>';
}

} // namespace

/*! \brief One group around \a content. */
std::string ReplyText::group(std::string_view content)
{
    std::string text = "<";
    text += content;
    return text + '>';
}

/*! \brief One group of decimal numbers separated by single blanks. */
std::string ReplyText::decimalGroup(std::span<const long> numbers)
{
    return joined(numbers, false);
}

/*! \brief One group of hexadecimal numbers (upper case, no prefix), as 32, 34 and 38 answer. */
std::string ReplyText::hexGroup(std::span<const long> numbers)
{
    return joined(numbers, true);
}

/*! \brief \a value in upper-case hexadecimal without prefix. */
std::string ReplyText::hex(unsigned long value)
{
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%lX", value);
    return buffer;
}

/*! \brief A hardware identifier as 8 upper-case hexadecimal digits. */
std::string ReplyText::hid(uint32_t value)
{
    char buffer[12];
    std::snprintf(buffer, sizeof buffer, "%08X", static_cast<unsigned>(value));
    return buffer;
}

} // namespace vireloom::sim
