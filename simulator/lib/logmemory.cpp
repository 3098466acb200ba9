#include "logmemory.h"

#include <algorithm>

namespace vireloom::sim {

LogMemory::LogMemory()
{
    m_bytes.fill(0xFF);
}

/*! \brief The 1024 bytes of page \a number (0..63). */
std::string LogMemory::page(int number) const
{
    const auto *first = reinterpret_cast<const char *>(m_bytes.data()) + number * kPageSize;
    return std::string(first, kPageSize);
}

/*! \brief Puts the settings block at the start of page 0. */
void LogMemory::storeSettings(const SettingsBlock &settings)
{
    std::copy(settings.bytes().begin(), settings.bytes().end(), m_bytes.begin());
}

/*! \brief Moves the log area to [start, end) and empties it. */
void LogMemory::setGeometry(int start, int end)
{
    m_start = start;
    m_end = end;
    reset(true);
}

/*! \brief Records in the ring as the PC counts them for \a variables logged variables. */
int LogMemory::recordCount(int variables) const
{
    const int span = m_wrapped ? m_end - m_start : m_write - m_start;
    return span / recordSize(variables);
}

/*! \brief Writes one record at the write address, wrapping from end to start byte by byte. */
void LogMemory::append(const Stamp &stamp, std::span<const int16_t> values)
{
    const int size = recordSize(static_cast<int>(values.size()));
    const int area = m_end - m_start;
    const bool reachesEnd = m_write - m_start + size >= area;
    int address = m_write;
    for (int field : {stamp.year - 2000, stamp.month, stamp.day, stamp.hour, stamp.minute})
        put(address, static_cast<uint8_t>(field));
    for (int16_t value : values) {
        const auto raw = static_cast<uint16_t>(value);
        put(address, static_cast<uint8_t>(raw >> 8));
        put(address, static_cast<uint8_t>(raw & 0xFF));
    }
    m_write = m_start + (m_write - m_start + size) % area;
    if (reachesEnd)
        m_wrapped = true;
}

/*! \brief Empties the log: write address back to the start, not wrapped. */
void LogMemory::reset(bool erase)
{
    m_write = m_start;
    m_wrapped = false;
    if (erase)
        std::fill(m_bytes.begin() + m_start, m_bytes.begin() + m_end, 0xFF);
}

void LogMemory::put(int &address, uint8_t byte)
{
    m_bytes[static_cast<size_t>(address)] = byte;
    if (++address >= m_end)
        address = m_start;
}

} // namespace vireloom::sim
