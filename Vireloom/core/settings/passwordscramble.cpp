/*
 * Turns a password into hexadecimal text and back by two XOR passes with different constants. Each
 * pass doubles the length, so the stored form is four times as long as the password's bytes; the
 * way back undoes the passes in reverse order.
 */
#include "passwordscramble.h"

namespace vireloom {

namespace {

int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    if (digit >= 'a' && digit <= 'f')
        return digit - 'a' + 10;
    return -1;
}

} // namespace

void PasswordScramble::ScrambleToHex(std::string& text, std::uint8_t constant)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string result;
    result.reserve(text.size() * 2);
    for (const char c : text) {
        // Narrowing to an unsigned byte keeps both digit indexes within 0..15, also for bytes
        // above 0x7F.
        const auto byte = static_cast<std::uint8_t>(static_cast<std::uint8_t>(c) ^ constant);
        result.push_back(digits[byte >> 4]);
        result.push_back(digits[byte & 0x0F]);
    }
    text = std::move(result);
}

bool PasswordScramble::UnscrambleFromHex(std::string& text, std::uint8_t constant)
{
    std::string result;
    result.reserve(text.size() / 2);
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        const int high = hexValue(text[i]);
        const int low = hexValue(text[i + 1]);
        if (high < 0 || low < 0) {
            text.clear();
            return false;
        }
        result.push_back(static_cast<char>(static_cast<std::uint8_t>((high << 4) | low) ^ constant));
    }
    text = std::move(result);
    return true;
}

std::string PasswordScramble::scramble(const std::string& password)
{
    std::string stored = password;
    // "A" (0x41) becomes "1B" with 0x5A; the second pass turns those two characters into "F281".
    ScrambleToHex(stored, firstConstant);
    ScrambleToHex(stored, secondConstant);
    return stored;
}

std::optional<std::string> PasswordScramble::unscramble(const std::string& stored)
{
    std::string password = stored;
    // An empty stored text passes both steps and gives an empty password, not nullopt.
    if (!UnscrambleFromHex(password, secondConstant) || !UnscrambleFromHex(password, firstConstant))
        return std::nullopt;
    return password;
}

} // namespace vireloom
