/*
 * Cuts a peek text into lines and reads single lines, with no state kept from one line to the
 * next. A caller splits first, tests a line for being a header, and reads it as a value line if it
 * is not.
 */
#include "peekline.h"

#include "numberreading.h"

namespace vireloom {

namespace {

bool isLineBreak(char c)
{
    return c == '\r' || c == '\n';
}

bool isTrimmed(char c)
{
    return c == ' ' || isLineBreak(c);
}

std::string_view trimmed(std::string_view line)
{
    while (!line.empty() && isTrimmed(line.front()))
        line.remove_prefix(1);
    while (!line.empty() && isTrimmed(line.back()))
        line.remove_suffix(1);
    return line;
}

} // namespace

std::vector<std::string_view> PeekLine::Split(std::string_view text)
{
    // The lines are views into the text, which must outlive them.
    std::vector<std::string_view> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = start;
        while (end < text.size() && !isLineBreak(text[end]))
            ++end;
        if (end > start)
            lines.push_back(text.substr(start, end - start));
        // At the end of the text this goes one past its size, which the loop condition still
        // catches.
        start = end + 1;
    }
    return lines;
}

bool PeekLine::IsHeader(std::string_view line)
{
    return !line.empty() && line.back() == ':';
}

std::string PeekLine::SectionName(std::string_view line)
{
    while (!line.empty() && line.back() == ':')
        line.remove_suffix(1);
    return std::string(line);
}

PeekLine::Value PeekLine::ReadValue(std::string_view line)
{
    const std::string_view text = trimmed(line);
    Value read;
    if (text.empty())
        return read;
    // Only a blank ends the name: "speed = 12" gives "speed" and 12, while "speed=12" is a name
    // without a value.
    const size_t nameEnd = text.find(' ');
    read.name = std::string(text.substr(0, nameEnd));
    read.kind = Kind::NameOnly;
    if (nameEnd == std::string_view::npos)
        return read;
    const size_t valueStart = text.find_first_not_of(" =", nameEnd);
    if (valueStart == std::string_view::npos)
        return read;
    // Without a further separator the length is huge, and substr cuts it at the end of the text.
    const size_t valueEnd = text.find_first_of(" =", valueStart);
    read.kind = Kind::NameAndValue;
    read.value = NumberReading::Leading(text.substr(valueStart, valueEnd - valueStart));
    return read;
}

} // namespace vireloom
