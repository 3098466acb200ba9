/*
 * Parses integers from text in two ways: a lenient one that takes the digits at the start and
 * clamps to the int range, and a strict one that accepts the text only as a whole. Both gather a
 * Digits through readDigits and differ in how they judge it afterwards.
 */
#include "numberreading.h"

#include <climits>
#include <cstdint>

namespace vireloom {

namespace {

struct Digits {
    bool negative = false;
    bool any = false;
    bool overflow = false;
    int64_t magnitude = 0;
    size_t end = 0;
};

int digitValue(char c, int radix)
{
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A digit too large for the radix counts as no digit, so an 'a' ends a decimal number.
    return value < radix ? value : -1;
}

// Reads digits of the radix from \a position; the magnitude stops growing past the int range.
void readDigits(std::string_view text, size_t position, int radix, Digits& digits)
{
    // One more than the magnitude of INT_MIN, so -2147483648 still reads exactly; capping here
    // keeps the 64-bit magnitude from overflowing however many digits follow.
    constexpr int64_t beyondInt = int64_t{INT_MAX} + 2;
    for (; position < text.size(); ++position) {
        const int value = digitValue(text[position], radix);
        if (value < 0)
            break;
        digits.any = true;
        digits.magnitude = digits.magnitude * radix + value;
        if (digits.magnitude >= beyondInt) {
            digits.magnitude = beyondInt;
            digits.overflow = true;
        }
    }
    digits.end = position;
}

size_t readSign(std::string_view text, size_t position, Digits& digits)
{
    if (position < text.size() && (text[position] == '+' || text[position] == '-')) {
        digits.negative = text[position] == '-';
        ++position;
    }
    return position;
}

int64_t signedValue(const Digits& digits)
{
    return digits.negative ? -digits.magnitude : digits.magnitude;
}

int saturated(const Digits& digits)
{
    const int64_t value = signedValue(digits);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

std::optional<int> whole(std::string_view text, int radix)
{
    // Only a truly empty text gives 0; white space or a sign alone has no digits and gives
    // nothing.
    if (text.empty())
        return 0;
    size_t position = 0;
    while (position < text.size() && isSpace(text[position]))
        ++position;
    Digits digits;
    position = readSign(text, position, digits);
    // The prefix is skipped only when a hex digit follows; otherwise "0x" reads as 0 with the x
    // left over, and the end check below rejects it.
    if (radix == 16 && position + 1 < text.size() && text[position] == '0'
        && (text[position + 1] == 'x' || text[position + 1] == 'X')
        && digitValue(position + 2 < text.size() ? text[position + 2] : '\0', 16) >= 0)
        position += 2;
    readDigits(text, position, radix, digits);
    const int64_t value = signedValue(digits);
    // 2147483648 does not set overflow, since it is valid after a minus sign; without one the
    // range test rejects it.
    if (!digits.any || digits.end != text.size() || digits.overflow || value > INT_MAX || value < INT_MIN)
        return std::nullopt;
    return static_cast<int>(value);
}

} // namespace

int NumberReading::Leading(std::string_view text)
{
    Digits digits;
    readDigits(text, readSign(text, 0, digits), 10, digits);
    return saturated(digits);
}

int NumberReading::LeadingDigits(std::string_view text)
{
    Digits digits;
    readDigits(text, 0, 10, digits);
    return saturated(digits);
}

std::optional<int> NumberReading::WholeDecimal(std::string_view text)
{
    return whole(text, 10);
}

std::optional<int> NumberReading::WholeHexadecimal(std::string_view text)
{
    return whole(text, 16);
}

} // namespace vireloom
