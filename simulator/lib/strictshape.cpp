/*
 * Checks a request text piece by piece against the shapes its command allows. matches() takes off
 * "<" and the command number, refuses numbers outside its table, then expects ">" at once or hands
 * the remainder to payloadShape(). The small readers share one string_view that shrinks as they
 * go, so the order of their calls is the grammar.
 */
#include "strictshape.h"

#include <algorithm>
#include <string>

namespace vireloom::sim {

namespace {

// Each reader takes its piece off the front of `rest` and says whether it was there.

bool literal(std::string_view &rest, std::string_view text)
{
    if (!rest.starts_with(text))
        return false;
    rest.remove_prefix(text.size());
    return true;
}

bool digits(std::string_view &rest)
{
    // When only digits remain, find_first_not_of gives npos, which min turns into the full length.
    const size_t count = std::min(rest.find_first_not_of("0123456789"), rest.size());
    rest.remove_prefix(count);
    return count > 0;
}

bool signedNumber(std::string_view &rest)
{
    // The sign is optional, so this result is dropped; a lone "-" still fails in digits().
    literal(rest, "-");
    return digits(rest);
}

// "n " repeated exactly `count` times.
bool numbers(std::string_view &rest, int count, bool allowSign = false)
{
    // Each number needs its own blank, the last one too: with count 2, "1 2 >" leaves ">" but "1
    // 2>" fails.
    for (int i = 0; i < count; ++i)
        if (!(allowSign ? signedNumber(rest) : digits(rest)) || !literal(rest, " "))
            return false;
    return true;
}

// Name characters: "c " for each, a character never 0 and never with a leading zero.
void nameCharacters(std::string_view &rest)
{
    while (true) {
        // Works on a copy, so a piece that is no name character stays unread: "65 66 0>" loses 65
        // and 66 and leaves "0>" for the caller to compare.
        std::string_view attempt = rest;
        literal(attempt, "-");
        if (attempt.empty() || attempt.front() < '1' || attempt.front() > '9' || !digits(attempt)
            || !literal(attempt, " "))
            return;
        rest = attempt;
    }
}

bool pairs(std::string_view &rest)
{
    int count = 0;
    while (numbers(rest, 2))
        ++count;
    return count > 0;
}

bool payloadShape(int command, std::string_view rest)
{
    // Each case compares what is left with its ending, so text after ">" fails too. Where a comma
    // stands, nameCharacters() runs first and the comparison gives the result.
    switch (command) {
    case 24: return rest == "1>";
    case 33: return digits(rest) && (rest == ">" || (literal(rest, " ") && digits(rest) && rest == ">"));
    case 35: return digits(rest) && (rest == ">" || (literal(rest, " ") && numbers(rest, 1) && digits(rest) && rest == ">"));
    case 46: return numbers(rest, 2) && digits(rest) && rest == ">";
    case 9: return numbers(rest, 7, true) && rest == ">";
    case 39: return numbers(rest, 257) && rest == ">";
    case 73: return numbers(rest, 33) && rest == ">";
    case 84: return numbers(rest, 1) && pairs(rest) && rest == ">";
    case 41: return numbers(rest, 1) && (nameCharacters(rest), rest == "0>");
    // The last character has already taken its blank, so this ending asks for a second one, even
    // after an empty name.
    case 44: return numbers(rest, 1) && (nameCharacters(rest), rest == " 0>");
    case 74: return numbers(rest, 1) && (nameCharacters(rest), rest == "0 >");
    case 76: return numbers(rest, 2) && (nameCharacters(rest), rest == "0>");
    default: return digits(rest) && rest == ">";
    }
}

bool hasNoArguments(int command)
{
    static constexpr int none[] = {1, 8, 16, 17, 18, 19, 20, 32, 34, 36, 37, 80};
    return std::find(std::begin(none), std::end(none), command) != std::end(none);
}

bool isCatalogued(int command)
{
    static constexpr int known[] = {1, 5, 8, 9, 16, 17, 18, 19, 20, 24, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
                                    42, 44, 45, 46, 47, 64, 65, 72, 73, 74, 76, 79, 80, 83, 84, 96, 97};
    return std::find(std::begin(known), std::end(known), command) != std::end(known);
}

} // namespace

/*! \brief True when \a text is the exact shape of its command; unknown commands never are. */
bool StrictShape::matches(std::string_view text, int outputs)
{
    std::string_view rest = text;
    if (!literal(rest, "<"))
        return false;
    std::string_view number = rest;
    if (!digits(rest))
        return false;
    // Both views end at the same place, so cutting off the length of rest leaves just the digits.
    number.remove_suffix(rest.size());
    // At most three digits reach stoi, so it cannot overflow; a longer number becomes -1, which is
    // not in the table.
    const int command = number.size() <= 3 ? std::stoi(std::string(number)) : -1;
    // "<05 0>" would parse as 5, so a leading zero has to be refused by its text.
    if (!isCatalogued(command) || (number.size() > 1 && number.front() == '0'))
        return false;
    if (hasNoArguments(command))
        return rest == ">";
    if (!literal(rest, " ") || !payloadShape(command, rest))
        return false;
    // "<84 m " then one "hi lo " pair per output: 2 + 2 * outputs blanks.
    return command != 84 || outputs < 0 || std::count(text.begin(), text.end(), ' ') == 2 + 2 * outputs;
}

} // namespace vireloom::sim
