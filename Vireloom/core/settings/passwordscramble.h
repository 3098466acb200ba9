#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace vireloom {

/// \brief The two-pass hexadecimal scramble of the FTP password as older settings files hold it
/// in "FTP"/"community". It hides nothing from a reader with this code; it is kept to import such
/// values and as the stored form when no secret store is running.
class PasswordScramble {
public:
    /// \brief One pass: every byte XOR the constant, as two uppercase hexadecimal digits.
    static void ScrambleToHex(std::string& text, std::uint8_t constant);
    /// \brief One pass back: pairs of hexadecimal digits (either case) to bytes XOR the constant;
    /// a last unpaired digit is dropped. False (and the text emptied) for a non-hexadecimal digit.
    static bool UnscrambleFromHex(std::string& text, std::uint8_t constant);

    /// \brief The stored form of a password (both passes).
    static std::string scramble(const std::string& password);
    /// \brief The password of a stored form, or nothing when the stored text is damaged.
    static std::optional<std::string> unscramble(const std::string& stored);

    static constexpr std::uint8_t firstConstant = 0x5A;
    static constexpr std::uint8_t secondConstant = 0xC3;
};

} // namespace vireloom
