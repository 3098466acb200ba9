#include "controllersettingsblock.h"

#include <algorithm>
#include <cstring>
#include <numeric>

namespace vireloom {

namespace {

constexpr size_t AddressOffset = 2;
constexpr size_t AddressSize = 4;
constexpr size_t OptionsOffset = 18;
constexpr size_t NameOffset = 64;
constexpr size_t PasswordOffset = 80;
constexpr size_t CheckByte = 512;

uint8_t ByteSum(std::span<const uint8_t> bytes)
{
    return std::accumulate(bytes.begin(), bytes.end(), uint8_t{0},
                           [](uint8_t sum, uint8_t byte) { return static_cast<uint8_t>(sum + byte); });
}

// A field in use starts with a character a name or password may hold; an erased one (0xFF) does not.
bool StartsText(uint8_t first, bool allowDash)
{
    return (first >= 'A' && first <= 'Z') || (first >= 'a' && first <= 'z') || (first >= '0' && first <= '9') ||
           first == '_' || (allowDash && first == '-');
}

size_t PasswordField(ControllerSettingsBlock::Password password)
{
    return PasswordOffset + static_cast<size_t>(password) * ControllerSettingsBlock::FieldSize;
}

} // namespace

void ControllerSettingsBlock::Settings::Wipe()
{
    for (std::string& password : passwords) {
        explicit_bzero(password.data(), password.size());
        password.clear();
    }
}

/// \brief True when \a block holds all 513 bytes and they sum to 0 modulo 256.
bool ControllerSettingsBlock::SumIsZero(std::span<const uint8_t> block)
{
    return block.size() >= Size && ByteSum(block.first(Size)) == 0;
}

/// \brief The settings a block holds; a block shorter than 513 bytes gives empty settings.
ControllerSettingsBlock::Settings ControllerSettingsBlock::Decode(std::span<const uint8_t> block)
{
    Settings settings;
    if (block.size() < Size)
        return settings;
    settings.name = FieldText(block, NameOffset, true);
    for (int p = 0; p < PasswordCount; ++p)
        settings.passwords[static_cast<size_t>(p)] = PasswordText(block, static_cast<Password>(p));
    for (int a = 0; a < AddressCount; ++a)
        settings.addresses[static_cast<size_t>(a)] = AddressAt(block, AddressOffset + static_cast<size_t>(a) * AddressSize);
    settings.options = Options(block);
    return settings;
}

/// \brief The option flags (bytes 18 and 19, low byte first), every bit as stored.
uint16_t ControllerSettingsBlock::Options(std::span<const uint8_t> block)
{
    if (block.size() < OptionsOffset + 2)
        return 0;
    return static_cast<uint16_t>(block[OptionsOffset] | (block[OptionsOffset + 1] << 8));
}

/// \brief A password: its field's text up to the zero byte, at most 15 characters; empty when the
/// field does not start with a letter, a digit or "_".
std::string ControllerSettingsBlock::PasswordText(std::span<const uint8_t> block, Password password)
{
    if (password < ReadValues || password >= PasswordCount || block.size() < Size)
        return {};
    return FieldText(block, PasswordField(password), false);
}

/// \brief Builds the block to send: the settings, the marker and the check byte.
void ControllerSettingsBlock::Encode(const Settings& settings, Bytes& image)
{
    PutText(image, NameOffset, settings.name);
    for (int p = 0; p < PasswordCount; ++p)
        PutText(image, PasswordField(static_cast<Password>(p)), settings.passwords[static_cast<size_t>(p)]);
    for (int a = 0; a < AddressCount; ++a)
        PutAddress(image, AddressOffset + static_cast<size_t>(a) * AddressSize, settings.addresses[static_cast<size_t>(a)]);
    const uint16_t options = settings.options & KnownOptions;
    image[OptionsOffset] = static_cast<uint8_t>(options & 0xFF);
    image[OptionsOffset + 1] = static_cast<uint8_t>(options >> 8);
    // The check byte covers the marker as sent, so the board's own sum test passes.
    image[0] = Marker;
    image[1] = Marker;
    image[CheckByte] = static_cast<uint8_t>(-ByteSum(std::span<const uint8_t>(image).first(CheckByte)));
}

/// \brief True when the settings bytes (2 to 511) of both blocks are equal.
bool ControllerSettingsBlock::SameSettings(std::span<const uint8_t> written, std::span<const uint8_t> readBack)
{
    if (written.size() < Size || readBack.size() < Size)
        return false;
    return std::equal(written.begin() + VerifiedFirst, written.begin() + VerifiedEnd, readBack.begin() + VerifiedFirst);
}

// Never beyond the field: a field without its zero byte gives its first 15 characters, so that a
// name written back never runs into the password after it.
std::string ControllerSettingsBlock::FieldText(std::span<const uint8_t> block, size_t offset, bool allowDash)
{
    const auto field = block.subspan(offset, MaxTextLength);
    if (!StartsText(field[0], allowDash))
        return {};
    const auto end = std::find(field.begin(), field.end(), uint8_t{0});
    return std::string(field.begin(), end);
}

// The text and its zero byte; the rest of the field keeps what was read.
void ControllerSettingsBlock::PutText(Bytes& image, size_t offset, const std::string& text)
{
    const size_t length = std::min(text.size(), MaxTextLength);
    std::copy_n(text.begin(), length, image.begin() + static_cast<std::ptrdiff_t>(offset));
    image[offset + length] = 0;
}

uint32_t ControllerSettingsBlock::AddressAt(std::span<const uint8_t> block, size_t offset)
{
    return static_cast<uint32_t>(block[offset]) << 24 | static_cast<uint32_t>(block[offset + 1]) << 16 |
           static_cast<uint32_t>(block[offset + 2]) << 8 | block[offset + 3];
}

void ControllerSettingsBlock::PutAddress(Bytes& image, size_t offset, uint32_t address)
{
    for (size_t i = 0; i < AddressSize; ++i)
        image[offset + i] = static_cast<uint8_t>(address >> (8 * (AddressSize - 1 - i)));
}

} // namespace vireloom
