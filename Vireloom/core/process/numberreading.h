#pragma once

#include <optional>
#include <string_view>

namespace vireloom {

/// \brief The readings of numbers in peek text, parameter files and the parameter fields.
///
/// Every reading saturates at the ends of the int range: a controller or a file may send any
/// number of digits.
class NumberReading {
public:
    /// \brief Optional sign and decimal digits at the start; no digits read as 0.
    static int Leading(std::string_view text);
    /// \brief Decimal digits at the start (no sign); none read as 0.
    static int LeadingDigits(std::string_view text);
    /// \brief A whole decimal integer: optional white space, optional sign, digits, nothing after.
    /// An empty text is 0; anything else, or a number outside the int range, is nothing.
    static std::optional<int> WholeDecimal(std::string_view text);
    /// \brief As WholeDecimal, in hexadecimal with an optional "0x" or "0X" after the sign.
    static std::optional<int> WholeHexadecimal(std::string_view text);
};

} // namespace vireloom
