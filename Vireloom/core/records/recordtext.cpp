/*
 * Splits reply text into tokens and reads numbers from it. Both decimal readers skip blanks and a
 * sign through the same helper, so they agree on where a number starts; LeadingInt gives 0 for a
 * real zero and for no digits alike, and HasLeadingInt tells the two apart. A hexadecimal token
 * that fails leaves the caller's value untouched.
 */
#include "recordtext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdlib>

namespace vireloom {

std::vector<std::string> RecordText::Tokens(std::string_view text, std::string_view delimiters)
{
    std::vector<std::string> tokens;
    size_t position = 0;
    while (position < text.size()) {
        const size_t start = text.find_first_not_of(delimiters, position);
        if (start == std::string_view::npos)
            break;
        const size_t end = std::min(text.find_first_of(delimiters, start), text.size());
        tokens.emplace_back(text.substr(start, end - start));
        position = end;
    }
    return tokens;
}

namespace {

// Position after optional blanks and sign, and whether the sign was a minus.
size_t SkipBlanksAndSign(std::string_view text, bool& negative)
{
    size_t i = 0;
    // isspace is undefined for negative values other than EOF, hence the cast for bytes above 127.
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i])))
        ++i;
    negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    return i;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

} // namespace

int RecordText::LeadingInt(std::string_view text)
{
    bool negative = false;
    size_t i = SkipBlanksAndSign(text, negative);
    uint64_t value = 0;
    for (; i < text.size() && IsDigit(text[i]); ++i)
        value = value * 10 + static_cast<uint64_t>(text[i] - '0');
    // Unsigned arithmetic wraps instead of overflowing: "4294967297" gives 1, and "-5" becomes
    // 0xFFFFFFFB, which reads back as -5.
    const uint32_t low = static_cast<uint32_t>(negative ? (0 - value) : value);
    return static_cast<int>(low);
}

bool RecordText::HasLeadingInt(std::string_view text)
{
    bool negative = false;
    const size_t i = SkipBlanksAndSign(text, negative);
    return i < text.size() && IsDigit(text[i]);
}

bool RecordText::WholeHex32(const std::string& token, uint32_t& value)
{
    if (token.empty())
        return false;
    // strtoull sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // token.
    errno = 0;
    char* end = nullptr;
    const unsigned long long parsed = std::strtoull(token.c_str(), &end, 16);
    if (end == token.c_str() || *end != '\0' || errno == ERANGE)
        return false;
    // A value beyond 32 bits that fits 64 passes, cut to its low half: "1FFFFFFFF" gives
    // 0xFFFFFFFF.
    value = static_cast<uint32_t>(parsed);
    return true;
}

std::string RecordText::WithoutAngles(std::string text)
{
    std::replace(text.begin(), text.end(), '<', '_');
    std::replace(text.begin(), text.end(), '>', '_');
    return text;
}

} // namespace vireloom
