#pragma once

#include "loglayout.h"
#include "logrecord.h"

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace vireloom {

class ControllerLink;
class LogStore;

/// The reads of a controller's data log for the history list, the export and the graphs: the log
/// geometry (request 34), records decoded from the page cache of the log memory (request 5 for each
/// page not yet fetched), and the time and value series of every record.
class ControllerLog {
public:
    /// The series value of a record that has no data for the variable.
    static constexpr int32_t kNoData = 0x8000;
    /// Takes each record of a walk through the log; false ends the walk.
    using RecordTaker = std::function<bool(const LogRecord& record)>;

    ControllerLog(LogStore& store, ControllerLink& link);

    /// \brief Reads and checks the geometry, and forgets every cached page written since the last read;
    /// 1 on success, 0 when the reply is missing, short or describes no log inside the memory.
    int RequestLogInfo();
    /// \brief Decodes record i (0 the newest); 0 on success, -1 on failure (the record left untouched).
    int ReadLogRecord(int index, LogRecord& record);
    /// \brief Decodes the records from index `from` down to index `to` (from older to newer) as
    /// ReadLogRecord would, each handed to take; stops at the first that does not decode even after its
    /// pages were fetched again, or when take declines. The number of records handed over. The image
    /// is copied once per page, not read once per record, so a whole log costs little besides its pages.
    int ReadLogRecords(int from, int to, const RecordTaker& take);
    /// \brief The local time of every record, newest first, as far as the array holds them;
    /// the record count, or 0 when a record cannot be decoded even after its pages were fetched again.
    int GetLogTimes(std::span<int64_t> times);
    /// \brief The values of one logged variable in every record, newest first; count := the record count.
    /// Records that do not decode, and recorded 0x8000 values, are kNoData. 1 when every record decoded.
    int GetLogSeries(const std::string& name, const std::vector<std::string>& columnNames, std::span<int32_t> values,
                     int& count);
    /// \brief Address of record i, or -1 when the log holds no such record.
    int RecordAddress(int index) const;
    /// \brief Page of record i's first byte, or -1.
    int RecordPage(int index) const;
    /// \brief The image byte at the address, or -1; with advance, the address moves on with the ring's wrap.
    int ReadLogByte(int& address, bool advance) const;

private:
    enum class Reading { First, Second };

    int readRecord(const LogLayout& layout, int index, LogRecord& record, Reading reading);
    bool copyRecord(const LogLayout& layout, int address, std::span<uint8_t> bytes) const;
    bool walkRecord(const LogLayout& layout, int index, LogRecord& record);
    bool copyPagesOf(const LogLayout& layout, int index);
    static bool decodeRecord(std::span<const uint8_t> bytes, int loggedCount, LogRecord& record);
    std::vector<int> recordPages(const LogLayout& layout, int index) const;
    bool fetchMissing(const std::vector<int>& pages);
    bool fetchPage(int page);
    void invalidate(const std::vector<int>& pages);
    void forgetWritten(const std::optional<LogLayout>& before, const LogLayout& now);

    LogStore& m_store;
    ControllerLink& m_link;
    // Pages that got no answer in this read: a series does not wait three time-outs per record for them.
    std::vector<int> m_unreachablePages;
    // A walk's own copy of the pages it has read, so that its records need no lock each.
    std::vector<uint8_t> m_pages;
    std::bitset<LogLayout::kMemorySize / LogLayout::kPageSize> m_copied;
};

} // namespace vireloom
