#pragma once

#include "settingsblock.h"

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace vireloom::sim {

// The controller's 64 KB log memory: the settings block in page 0, and a byte-wise ring of
// records between start and end (record = year-2000, month, day, hour, minute, then each
// logged value as signed 16 bits, high byte first). Unwritten memory reads 0xFF.
class LogMemory {
public:
    static constexpr int kSize = 65536;
    static constexpr int kPageSize = 1024;
    static constexpr int kPages = kSize / kPageSize;
    static constexpr int kDateBytes = 5;

    struct Stamp {
        int year = 2000;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
    };

    LogMemory();

    std::string page(int number) const;
    uint8_t at(int address) const { return m_bytes[static_cast<size_t>(address)]; }
    void storeSettings(const SettingsBlock &settings);

    int start() const { return m_start; }
    int end() const { return m_end; }
    int writeAddress() const { return m_write; }
    bool wrapped() const { return m_wrapped; }
    void setGeometry(int start, int end);

    static int recordSize(int variables) { return kDateBytes + 2 * variables; }
    int recordCount(int variables) const;
    void append(const Stamp &stamp, std::span<const int16_t> values);
    void reset(bool erase);

private:
    void put(int &address, uint8_t byte);

    std::array<uint8_t, kSize> m_bytes;
    int m_start = kPageSize;
    int m_end = kSize;
    int m_write = kPageSize;
    bool m_wrapped = false;
};

} // namespace vireloom::sim
