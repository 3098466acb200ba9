#pragma once
// The small parsers every reader of a controller reply or an address text uses.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

/// The UDP port of a controller when its address text names none.
inline constexpr uint16_t kDefaultControllerPort = 8448;

/// \brief Splits an address text "host" or "host:port" into host and port (8448 when no ":").
uint16_t SplitHostPort(const std::string& addressText, std::string& host);

/// \brief The items between each "<" and the next ">", trimmed of blanks; returns the non-empty count.
int SplitAngleTokens(const std::string& text, std::vector<std::string>& items);

/// \brief Up to maxCount numbers of a reply in the given radix; stops at the first token that is not one.
int ParseReplyNumbers(std::string_view reply, std::vector<int64_t>& values, int maxCount, int radix);

/// \brief The reply's tokens separated by runs of the given delimiters, CR, LF and TAB (never empty).
std::vector<std::string_view> SplitReplyTokens(std::string_view text, std::string_view delimiters);

/// \brief A decimal number read as the C library's atoi does (leading blanks, sign, digits), in 64 bits;
/// more digits than 64 bits hold give the nearest 64-bit limit. \a hasDigits tells whether any
/// digit was there, so a caller can tell "0" from no number at all.
int64_t ParseLeadingDecimal(std::string_view text, bool* hasDigits = nullptr);

/// \brief A number from the network narrowed to an int: beyond the int range it is the nearest limit.
int SaturatedInt(int64_t value);

/// \brief A whole token read as an unsigned 32-bit hexadecimal number (a HID); false when not whole hex.
bool ParseHexUint32(std::string_view token, uint32_t& value);

} // namespace vireloom
