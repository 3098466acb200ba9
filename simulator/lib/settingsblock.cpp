#include "settingsblock.h"

#include <algorithm>
#include <numeric>

namespace vireloom::sim {

namespace {

constexpr uint8_t kMarker = 0xA5;
constexpr size_t kAddressOffset = 2;
constexpr size_t kIpSize = 4;

} // namespace

SettingsBlock::SettingsBlock()
{
    m_bytes[0] = kMarker;
    seal();
}

/*! \brief True when the 8-bit sum of the 513 bytes is 0. */
bool SettingsBlock::checkByteValid() const
{
    return std::accumulate(m_bytes.begin(), m_bytes.end(), uint8_t{0},
                           [](uint8_t sum, uint8_t byte) { return static_cast<uint8_t>(sum + byte); }) == 0;
}

/*! \brief Controller address, gateway, subnet mask and notify address, first octet first. */
void SettingsBlock::setAddresses(Ip address, Ip gateway, Ip mask, Ip notify)
{
    size_t offset = kAddressOffset;
    for (const Ip &ip : {address, gateway, mask, notify}) {
        std::copy(ip.begin(), ip.end(), m_bytes.begin() + offset);
        offset += kIpSize;
    }
    seal();
}

/*! \brief The option flags, stored little-endian. */
void SettingsBlock::setOptionFlags(uint16_t flags)
{
    m_bytes[kFlagsOffset] = static_cast<uint8_t>(flags & 0xFF);
    m_bytes[kFlagsOffset + 1] = static_cast<uint8_t>(flags >> 8);
    seal();
}

uint16_t SettingsBlock::optionFlags() const
{
    return static_cast<uint16_t>(m_bytes[kFlagsOffset] | (m_bytes[kFlagsOffset + 1] << 8));
}

/*! \brief Switches password security (option bit 2). */
void SettingsBlock::setSecurity(bool on)
{
    const uint16_t others = optionFlags() & static_cast<uint16_t>(~kSecurityFlag);
    setOptionFlags(on ? static_cast<uint16_t>(others | kSecurityFlag) : others);
}

/*! \brief The controller name, at most 15 characters and a NUL. */
void SettingsBlock::setName(std::string_view name)
{
    setText(kNameOffset, name);
}

std::string SettingsBlock::name() const
{
    const auto *first = m_bytes.data() + kNameOffset;
    return std::string(first, std::find(first, first + kFieldSize, 0));
}

/*! \brief Password of access level \a level (0 read values, 1 write values, 2 log/program). */
void SettingsBlock::setPassword(int level, std::string_view password)
{
    setText(kPasswordOffset + static_cast<size_t>(level) * kFieldSize, password);
}

/*! \brief Writes bytes as they stand (an erased field, a field without NUL); keeps the check byte. */
void SettingsBlock::setRawField(size_t offset, std::string_view bytes)
{
    for (size_t i = 0; i < bytes.size() && offset + i < kSize - 1; ++i)
        m_bytes[offset + i] = static_cast<uint8_t>(bytes[i]);
    seal();
}

void SettingsBlock::setText(size_t offset, std::string_view text)
{
    std::fill_n(m_bytes.begin() + offset, kFieldSize, 0);
    const size_t length = std::min(text.size(), kFieldSize - 1);
    std::copy_n(text.begin(), length, m_bytes.begin() + offset);
    seal();
}

void SettingsBlock::seal()
{
    m_bytes[kSize - 1] = 0;
    const uint8_t sum = std::accumulate(m_bytes.begin(), m_bytes.end() - 1, uint8_t{0},
                                        [](uint8_t s, uint8_t byte) { return static_cast<uint8_t>(s + byte); });
    m_bytes[kSize - 1] = static_cast<uint8_t>(-sum);
}

} // namespace vireloom::sim
