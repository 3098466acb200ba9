#include "requesttext.h"

namespace vireloom {

std::string RequestText::format(int command, std::initializer_list<int64_t> arguments)
{
    // Appended piece by piece: GCC 12 warns falsely (-Wrestrict) about "<" + std::string at -O3.
    std::string request = "<";
    request += std::to_string(command);
    for (int64_t argument : arguments) {
        request += ' ';
        request += std::to_string(argument);
    }
    request += '>';
    return request;
}

std::string RequestText::openPayload(int command, std::initializer_list<int64_t> arguments)
{
    std::string request = "<";
    request += std::to_string(command);
    request += ' ';
    for (int64_t argument : arguments)
        appendNumber(request, argument);
    return request;
}

void RequestText::appendNumber(std::string& request, int64_t value)
{
    request += std::to_string(value);
    request += ' ';
}

void RequestText::appendNameCodes(std::string& request, std::string_view name)
{
    // A NUL would end the name early on the controller and leave stray numbers after it.
    for (char c : name.substr(0, name.find('\0')))
        appendNumber(request, static_cast<int8_t>(c));
}

} // namespace vireloom
