/*
 * Reads an int from what the grower typed. One scan skips leading blanks, takes a sign, walks the
 * digits and notes where it stopped and whether the number fits; the two public readers differ
 * just in how they judge that result. WhileTyping refuses text left over after the number, while
 * Leading ignores it.
 */
#include "boundarytext.h"

#include <limits>

namespace vireloom {

namespace {

struct Reading {
    qsizetype end = 0;  // where the number ends
    bool digits = false;
    bool fits = true;
    int value = 0;
};

Reading readLeading(const QString& text)
{
    Reading reading;
    qsizetype at = 0;
    while (at < text.size() && text[at].isSpace())
        ++at;
    bool negative = false;
    if (at < text.size() && (text[at] == QLatin1Char('-') || text[at] == QLatin1Char('+')))
        negative = text[at++] == QLatin1Char('-');
    long long magnitude = 0;
    for (; at < text.size() && text[at] >= QLatin1Char('0') && text[at] <= QLatin1Char('9'); ++at) {
        reading.digits = true;
        if (reading.fits)
            magnitude = magnitude * 10 + (text[at].unicode() - '0');
        // Past the int range the digits are only walked over, so the number cannot overflow here.
        if (magnitude > static_cast<long long>(std::numeric_limits<int>::max()) + 1)
            reading.fits = false;
    }
    // The loop lets 2147483648 through because "-2147483648" is a valid int; once the sign is
    // applied, the check below refuses it as a positive number.
    const long long value = negative ? -magnitude : magnitude;
    if (value > std::numeric_limits<int>::max() || value < std::numeric_limits<int>::min())
        reading.fits = false;
    reading.value = reading.fits ? static_cast<int>(value) : 0;
    reading.end = at;
    return reading;
}

} // namespace

std::optional<int> BoundaryText::WhileTyping(const QString& text)
{
    const Reading reading = readLeading(text);
    // A trailing blank counts as left over: "12 " ends at 2 but has size 3, so there is no value.
    if (reading.end != text.size() || !reading.fits)
        return std::nullopt;
    return reading.value;
}

int BoundaryText::Leading(const QString& text)
{
    const Reading reading = readLeading(text);
    return reading.digits && reading.fits ? reading.value : 0;
}

} // namespace vireloom
