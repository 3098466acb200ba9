#pragma once
// The settings block of a controller board: 513 bytes with addresses, option flags, the name and
// the three access passwords, and a check byte that makes the 8-bit sum of all of them 0. The
// serial set-up reads and writes it over the cable; the same block is page 0 of the controller's
// log memory, from which the access check takes the passwords.
//
// The passwords are in the clear: that is the controller's format. Keep them out of every log.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace vireloom {

class ControllerSettingsBlock {
public:
    static constexpr size_t Size = 513;
    static constexpr size_t FieldSize = 16;
    /// Characters of a name or password: its field keeps room for the zero byte.
    static constexpr size_t MaxTextLength = FieldSize - 1;
    /// Sent as bytes 0 and 1 of every written block; the board refuses a block without it.
    static constexpr uint8_t Marker = 0xA5;
    /// Bytes compared after a write: the marker and the check byte are the board's to keep.
    static constexpr size_t VerifiedFirst = 2;
    static constexpr size_t VerifiedEnd = 512;

    enum Option : uint16_t {
        OptionNotify = 0x0001,           ///< "Send notification messages."
        OptionLocalOnly = 0x0002,        ///< "Respond only to local network requests."
        OptionPasswordSecurity = 0x0004, ///< "Use password security."
    };
    static constexpr uint16_t KnownOptions = OptionNotify | OptionLocalOnly | OptionPasswordSecurity;

    enum Address { IpAddress, Gateway, SubnetMask, NotifyAddress, AddressCount };
    enum Password { ReadValues, WriteValues, LogProgram, PasswordCount };

    using Bytes = std::array<uint8_t, Size>;

    /// What the user edits: IPv4 addresses with the first octet most significant.
    struct Settings {
        std::string name;
        std::array<std::string, PasswordCount> passwords;
        std::array<uint32_t, AddressCount> addresses{};
        uint16_t options = 0;

        bool operator==(const Settings&) const = default;
        /// Overwrites the passwords' characters before they are let go.
        void Wipe();
    };

    /// True when \a block holds a whole block whose bytes sum to 0.
    static bool SumIsZero(std::span<const uint8_t> block);
    static Settings Decode(std::span<const uint8_t> block);
    static uint16_t Options(std::span<const uint8_t> block);
    static std::string PasswordText(std::span<const uint8_t> block, Password password);
    /// Writes \a settings into \a image, then the marker and the check byte over the bytes as sent;
    /// the bytes the settings do not cover keep what the image held.
    static void Encode(const Settings& settings, Bytes& image);
    /// True when bytes 2..511 of the two blocks agree.
    static bool SameSettings(std::span<const uint8_t> written, std::span<const uint8_t> readBack);

private:
    static std::string FieldText(std::span<const uint8_t> block, size_t offset, bool allowDash);
    static void PutText(Bytes& image, size_t offset, const std::string& text);
    static uint32_t AddressAt(std::span<const uint8_t> block, size_t offset);
    static void PutAddress(Bytes& image, size_t offset, uint32_t address);
};

} // namespace vireloom
