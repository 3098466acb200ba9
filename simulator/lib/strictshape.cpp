#include "strictshape.h"

#include <map>
#include <regex>
#include <string>

namespace vireloom::sim {

namespace {

const std::map<int, std::regex> &shapes()
{
    static const std::map<int, std::regex> table = [] {
        std::map<int, std::regex> t;
        for (int command : {1, 8, 16, 17, 18, 19, 20, 32, 34, 36, 37, 80})
            t.emplace(command, std::regex("<" + std::to_string(command) + ">"));
        for (int command : {5, 38, 40, 42, 45, 47, 64, 65, 72, 79, 83, 96, 97})
            t.emplace(command, std::regex("<" + std::to_string(command) + " \\d+>"));
        t.emplace(24, std::regex("<24 1>"));
        t.emplace(33, std::regex("<33 \\d+( \\d+)?>"));
        t.emplace(35, std::regex("<35 \\d+( \\d+ \\d+)?>"));
        t.emplace(46, std::regex("<46 \\d+ \\d+ \\d+>"));
        t.emplace(9, std::regex("<9 (-?\\d+ ){7}>"));
        t.emplace(39, std::regex("<39 \\d+ (\\d+ ){256}>"));
        t.emplace(73, std::regex("<73 \\d+ (\\d+ ){32}>"));
        t.emplace(84, std::regex("<84 \\d+ (\\d+ \\d+ )+>"));
        t.emplace(41, std::regex("<41 \\d+ (-?[1-9]\\d* )*0>"));
        t.emplace(44, std::regex("<44 \\d+ (-?[1-9]\\d* )* 0>"));
        t.emplace(74, std::regex("<74 \\d+ (-?[1-9]\\d* )*0 >"));
        t.emplace(76, std::regex("<76 \\d+ \\d+ (-?[1-9]\\d* )*0>"));
        return t;
    }();
    return table;
}

int commandOf(std::string_view text)
{
    int command = 0;
    for (size_t i = 1; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        command = command * 10 + (text[i] - '0');
    return command;
}

int blanksIn(std::string_view text)
{
    int blanks = 0;
    for (char c : text)
        blanks += c == ' ';
    return blanks;
}

} // namespace

/*! \brief True when \a text is the exact shape of its command; unknown commands never are. */
bool StrictShape::matches(std::string_view text, int outputs)
{
    const auto found = shapes().find(commandOf(text));
    if (found == shapes().end() || !std::regex_match(text.begin(), text.end(), found->second))
        return false;
    // "<84 m " then one "hi lo " pair per output: 2 + 2 * outputs blanks.
    return found->first != 84 || outputs < 0 || blanksIn(text) == 2 + 2 * outputs;
}

} // namespace vireloom::sim
