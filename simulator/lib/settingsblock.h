#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace vireloom::sim {

// The 513-byte settings block at the start of log page 0: addresses, option flags, name and
// the three access passwords, with a check byte that makes the 8-bit sum of all bytes 0.
// The serial set-up writes the same block.
class SettingsBlock {
public:
    static constexpr size_t kSize = 513;
    static constexpr size_t kFieldSize = 16;
    static constexpr size_t kNameOffset = 64;
    static constexpr size_t kPasswordOffset = 80;  // read values, write values, log/program
    static constexpr size_t kFlagsOffset = 18;
    static constexpr uint16_t kSecurityFlag = 0x04;

    using Bytes = std::array<uint8_t, kSize>;
    using Ip = std::array<uint8_t, 4>;

    SettingsBlock();

    const Bytes &bytes() const { return m_bytes; }
    bool checkByteValid() const;

    void setAddresses(Ip address, Ip gateway, Ip mask, Ip notify);
    void setOptionFlags(uint16_t flags);
    uint16_t optionFlags() const;
    void setSecurity(bool on);
    void setName(std::string_view name);
    std::string name() const;
    void setPassword(int level, std::string_view password);
    void setRawField(size_t offset, std::string_view bytes);
    void replace(const Bytes &bytes) { m_bytes = bytes; }

private:
    void setText(size_t offset, std::string_view text);
    void seal();

    Bytes m_bytes{};
};

} // namespace vireloom::sim
