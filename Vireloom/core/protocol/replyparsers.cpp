/*
 * Turns reply and address text into numbers, tokens and host names without throwing on malformed
 * input. SplitReplyTokens does the cutting for ParseReplyNumbers, and ParseLeadingDecimal reads
 * the port for SplitHostPort. Both share one delimiter test, which counts line breaks and tabs as
 * blanks. The tokens are views into the caller's text, so that text must outlive them.
 */
#include "replyparsers.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>

namespace vireloom {

namespace {

// A line break or tab in a reply separates like a blank does: controllers may send either.
constexpr std::string_view kLineBlanks = "\r\n\t";

bool isDelimiter(char c, std::string_view delimiters)
{
    return delimiters.find(c) != std::string_view::npos || kLineBlanks.find(c) != std::string_view::npos;
}

std::string trimBlanks(std::string_view text)
{
    const size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

// Cuts at the first colon. "plc:9000" gives host "plc" and port 9000, while "plc:" has no digits
// and gives port 0, which UdpRoundTrip::connectTo refuses.
uint16_t SplitHostPort(const std::string& addressText, std::string& host)
{
    const size_t colon = addressText.find(':');
    if (colon == std::string::npos) {
        host = addressText;
        return kDefaultControllerPort;
    }
    host = addressText.substr(0, colon);
    const int64_t port = ParseLeadingDecimal(std::string_view(addressText).substr(colon + 1));
    return static_cast<uint16_t>(static_cast<uint64_t>(port) & 0xFFFFu);
}

int SplitAngleTokens(const std::string& text, std::vector<std::string>& items)
{
    items.clear();
    int count = 0;
    size_t position = 0;
    while (position < text.size()) {
        const size_t open = text.find('<', position);
        if (open == std::string::npos)
            break;
        const size_t close = text.find('>', open + 1);
        // An opening bracket without a closing one ends the scan; the items found before it stay.
        if (close == std::string::npos)
            break;
        // A blank item is still stored, so positions in the list match those in the text: "<a><
        // ><b>" fills three items but returns 2.
        items.push_back(trimBlanks(std::string_view(text).substr(open + 1, close - open - 1)));
        if (!items.back().empty())
            ++count;
        position = close;
    }
    return count;
}

std::vector<std::string_view> SplitReplyTokens(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string_view> tokens;
    size_t position = 0;
    while (position < text.size()) {
        while (position < text.size() && isDelimiter(text[position], delimiters))
            ++position;
        const size_t start = position;
        while (position < text.size() && !isDelimiter(text[position], delimiters))
            ++position;
        if (position > start)
            tokens.push_back(text.substr(start, position - start));
    }
    return tokens;
}

int ParseReplyNumbers(std::string_view reply, std::vector<int64_t>& values, int maxCount, int radix)
{
    values.clear();
    for (std::string_view token : SplitReplyTokens(reply, "<> ")) {
        if (static_cast<int>(values.size()) >= maxCount)
            break;
        const std::string digits(token);
        char* end = nullptr;
        errno = 0;
        const long long value = std::strtoll(digits.c_str(), &end, radix);
        // The whole token must be a number: "12 7x 9" in radix 10 yields just 12, because the
        // conversion of "7x" stops at the x.
        if (end == digits.c_str() || *end != '\0')
            break;
        values.push_back(static_cast<int64_t>(value));
    }
    return static_cast<int>(values.size());
}

int64_t ParseLeadingDecimal(std::string_view text, bool* hasDigits)
{
    size_t position = 0;
    while (position < text.size() && isDelimiter(text[position], " "))
        ++position;
    bool negative = false;
    if (position < text.size() && (text[position] == '-' || text[position] == '+'))
        negative = text[position++] == '-';
    // Saturates rather than overflows: a controller may send any number of digits.
    constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
    int64_t value = 0;
    const size_t firstDigit = position;
    while (position < text.size() && text[position] >= '0' && text[position] <= '9') {
        const int digit = text[position++] - '0';
        // The test comes before the multiplication, since signed overflow is undefined. At
        // 922337203685477580 a further 7 still fits and gives exactly the limit, but an 8
        // saturates; once there, more digits change nothing.
        value = value > (kMax - digit) / 10 ? kMax : value * 10 + digit;
    }
    if (hasDigits)
        *hasDigits = position > firstDigit;
    return negative ? -value : value;
}

int SaturatedInt(int64_t value)
{
    return static_cast<int>(
        std::clamp<int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

bool ParseHexUint32(std::string_view token, uint32_t& value)
{
    if (token.empty())
        return false;
    uint32_t result = 0;
    int significantDigits = 0;
    for (char c : token) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return false;
        // Leading zeros do not count: "000000001F" has ten digits and gives 31. A ninth
        // significant digit is refused before the shift could push the top bits out.
        if (result != 0 || digit != 0)
            ++significantDigits;
        if (significantDigits > 8)
            return false;
        result = (result << 4) | static_cast<uint32_t>(digit);
    }
    // Written only here, so a refused token leaves the caller's value as it was.
    value = result;
    return true;
}

} // namespace vireloom
