#pragma once

#include <optional>
#include <vector>

#include "core/protocol/controllerreplies.h"

namespace vireloom {

/// The data-log geometry a controller reports with request 34, checked so that every address it
/// yields stays inside the 64 KB log memory and every record fits the callers' arrays.
class LogLayout {
public:
    static constexpr int kMemorySize = 65536;
    static constexpr int kMaxLoggedValues = LogOptions::kMaxVariables;
    static constexpr int kDateBytes = 5;
    static constexpr int kPageSize = 1024;
    /// The records any reader's arrays hold, from the read of a series to its graph.
    static constexpr int kMaxRecords = 32768;

    /// \brief The geometry of a request-34 reply, or nothing when it holds fewer than five numbers
    /// or they do not describe a log inside the memory.
    static std::optional<LogLayout> fromOptions(const LogOptions& options);

    int flags() const { return m_flags; }
    int loggedCount() const { return m_loggedCount; }
    int start() const { return m_start; }
    int end() const { return m_end; }
    int writeAddress() const { return m_write; }
    bool wrapped() const { return (m_flags & 0x80) != 0; }
    int recordSize() const { return kDateBytes + 2 * m_loggedCount; }
    int areaSize() const { return m_end - m_start; }
    int recordCount() const;
    /// \brief Address of record i (0 the newest), or -1 when the log holds no such record.
    int recordAddress(int index) const;
    /// \brief The address after this one, back at log start when it reaches log end.
    int nextAddress(int address) const { return address + 1 >= m_end ? m_start : address + 1; }
    /// \brief Whether both describe the same log area and record layout.
    bool sameArea(const LogLayout& other) const;
    /// \brief The pages holding length bytes from address on, walking the ring, each page once.
    std::vector<int> pagesOfSpan(int address, int length) const;

private:
    int m_flags = 0;
    int m_loggedCount = 0;
    int m_start = 0;
    int m_end = 0;
    int m_write = 0;
};

} // namespace vireloom
