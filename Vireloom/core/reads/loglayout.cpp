#include "loglayout.h"

#include "core/protocol/controllerreplies.h"

#include <algorithm>

namespace vireloom {

// A log inside the memory holds records of at least the date bytes, so the geometry check alone keeps
// the record count within the arrays of the series and time reads.
static_assert(LogLayout::kMemorySize / LogLayout::kDateBytes <= LogLayout::kMaxRecords);

std::optional<LogLayout> LogLayout::fromOptions(const LogOptions& options)
{
    if (options.numbersRead < 5)
        return std::nullopt;
    const int64_t loggedCount = options.variableCount, start = options.startAddress, end = options.endAddress,
                  write = options.writeAddress;
    // Anything else would send the reader outside the image or give sizes and counts that mean nothing.
    if (loggedCount < 0 || loggedCount > kMaxLoggedValues || start < 0 || start >= end || end > kMemorySize
        || write < start || write > end)
        return std::nullopt;
    LogLayout layout;
    layout.m_flags = options.flags;
    layout.m_loggedCount = static_cast<int>(loggedCount);
    layout.m_start = static_cast<int>(start);
    layout.m_end = static_cast<int>(end);
    layout.m_write = static_cast<int>(write);
    return layout;
}

int LogLayout::recordCount() const
{
    return (wrapped() ? areaSize() : m_write - m_start) / recordSize();
}

int LogLayout::recordAddress(int index) const
{
    // Beyond the record count the bytes would overlap the newest records of a wrapped ring.
    if (index < 0 || index >= recordCount())
        return -1;
    int address = m_write - recordSize() * (index + 1);
    if (address < m_start)
        address += areaSize();
    return address;
}

bool LogLayout::sameArea(const LogLayout& other) const
{
    return m_loggedCount == other.m_loggedCount && m_start == other.m_start && m_end == other.m_end;
}

std::vector<int> LogLayout::pagesOfSpan(int address, int length) const
{
    std::vector<int> pages;
    for (int remaining = std::min(length, areaSize()); remaining > 0;) {
        const int page = address / kPageSize;
        const int stretch = std::min({remaining, (page + 1) * kPageSize - address, m_end - address});
        if (std::find(pages.begin(), pages.end(), page) == pages.end())
            pages.push_back(page);
        remaining -= stretch;
        address += stretch;
        if (address >= m_end)
            address = m_start;
    }
    return pages;
}

} // namespace vireloom
