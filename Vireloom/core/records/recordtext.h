#pragma once
// The small text readers of the record refresh: token walks and the C-style number readings that
// the reply formats are defined by. Line breaks and tabs count as blanks in every reply, since a
// reply may carry them between groups.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom {

class RecordText {
public:
    static constexpr std::string_view Blanks = " \t\r\n";

    /// Tokens between runs of delimiter characters; leading and trailing runs give no token.
    static std::vector<std::string> Tokens(std::string_view text, std::string_view delimiters);
    /// The decimal number at the start (optional blanks and sign, digits up to the first other
    /// character); 0 when there are no digits. Values beyond int keep their low 32 bits.
    static int LeadingInt(std::string_view text);
    /// Whether the text starts with a decimal number in the sense of LeadingInt.
    static bool HasLeadingInt(std::string_view text);
    /// A whole token as a hexadecimal number (optional blanks, sign and "0x"); false when any
    /// character is left over.
    static bool WholeHex32(const std::string& token, uint32_t& value);
    /// Replaces every "<" and ">" with "_", so a text cannot open or close a field.
    static std::string WithoutAngles(std::string text);
};

} // namespace vireloom
