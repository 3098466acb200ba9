/*
 * Reads a controller's log, a ring of fixed-size records in EEPROM, through the store's page
 * cache. RequestLogInfo stores the layout, without which the record readers fail, and drops cached
 * pages that may be outdated. A read turns an index into an address and its pages, fetches the
 * pages the cache lacks, copies the bytes out and decodes them; an impossible date causes one more
 * attempt with fresh pages. Single records, times and series go through readRecord, while the walk
 * over many records keeps its own image in m_pages and m_copied.
 */
#include "controllerlog.h"

#include "controllerlink.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/usernotices.h"
#include "loglayout.h"
#include "logstore.h"

#include <algorithm>
#include <array>
#include <ctime>
#include <iterator>

namespace vireloom {

namespace {

constexpr int kInfoTimeoutMs = 5000;
constexpr int kInfoTries = 3;
constexpr int kPageTimeoutMs = 3000;
constexpr int kPageExchanges = 3;
// Sizes the stack buffers for the largest record, the date plus two bytes per value; a layout's
// record size must not exceed it.
constexpr size_t kMaxRecordBytes = LogLayout::kDateBytes + 2 * LogLayout::kMaxLoggedValues;

// Bytes that read 0xFF fail here, since 255 is no month. The year is not checked, nor whether the
// month has that many days.
bool isGoodDate(const LogRecord& r)
{
    return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour >= 0 && r.hour <= 23
           && r.minute >= 0 && r.minute <= 59;
}

int64_t localTime(const LogRecord& r)
{
    std::tm date{};
    // The record counts years from 2000 and tm from 1900, so 24 becomes 124; months in tm start at
    // 0.
    date.tm_year = 2000 + r.year - 1900;
    date.tm_mon = r.month - 1;
    date.tm_mday = r.day;
    date.tm_hour = r.hour;
    date.tm_min = r.minute;
    date.tm_isdst = -1; // the system decides whether daylight saving applies
    return static_cast<int64_t>(std::mktime(&date));
}

} // namespace

ControllerLog::ControllerLog(LogStore& store, ControllerLink& link) : m_store(store), m_link(link) {}

int ControllerLog::RequestLogInfo()
{
    std::string reply;
    if (m_link.requestWithRetry(ControllerRequests::readLogOptions(), reply, kInfoTimeoutMs, kInfoTries) != 1)
        return 0;
    const auto layout = LogLayout::fromOptions(ControllerReplies::parseLogOptions(reply));
    if (!layout)
        return 0;
    // Must come before storeLayout: it compares the layout still in the store with the new one,
    // and after the overwrite the distance written would be lost.
    forgetWritten(m_store.storedLayout(), *layout);
    m_store.storeLayout(*layout);
    return 1;
}

// Every byte the controller wrote since the last read may lie in a cached page, so all their pages go;
// when the distance cannot be known (first read, new area or record size, a reset), the whole image goes.
void ControllerLog::forgetWritten(const std::optional<LogLayout>& before, const LogLayout& now)
{
    // A ring that was wrapped and no longer is, or a write address that moved back without a wrap,
    // means the log was started afresh.
    const bool reset = before && ((before->wrapped() && !now.wrapped())
                                  || (!now.wrapped() && now.writeAddress() < before->writeAddress()));
    if (!before || !before->sameArea(now) || reset) {
        m_store.InvalidateLogPage(-1);
        return;
    }
    // Adding the area size keeps the distance positive across the wrap: in an area of 1000 bytes,
    // going from address 900 to 100 means 200 bytes written.
    const int written = (now.writeAddress() - before->writeAddress() + now.areaSize()) % now.areaSize();
    invalidate(now.pagesOfSpan(before->writeAddress(), written));
}

int ControllerLog::ReadLogRecord(int index, LogRecord& record)
{
    // The list of unreachable pages lasts for one public call, so a later call tries those pages
    // again.
    m_unreachablePages.clear();
    const auto layout = m_store.storedLayout();
    if (!layout)
        return -1;
    return readRecord(*layout, index, record, Reading::First);
}

// Walks down from index from to index to and stops at the first record that cannot be read or that
// take refuses. The result counts the accepted records; the refused one is not included.
int ControllerLog::ReadLogRecords(int from, int to, const RecordTaker& take)
{
    m_unreachablePages.clear();
    const auto layout = m_store.storedLayout();
    if (!layout)
        return 0;
    // Image offsets equal log addresses, so a record can be copied without translation; m_copied
    // tells which pages of the image hold real data.
    m_pages.assign(LogLayout::kMemorySize, 0xFF);
    m_copied.reset();
    LogRecord record;
    int handed = 0;
    for (int index = from; index >= to && walkRecord(*layout, index, record) && take(record); --index)
        ++handed;
    m_pages.clear();
    return handed;
}

bool ControllerLog::walkRecord(const LogLayout& layout, int index, LogRecord& record)
{
    const int address = layout.recordAddress(index);
    if (address < 0)
        return false;
    std::array<uint8_t, kMaxRecordBytes> bytes{};
    const std::span span(bytes.data(), static_cast<size_t>(layout.recordSize()));
    for (Reading reading : {Reading::First, Reading::Second}) {
        if (!copyPagesOf(layout, index))
            return false;
        // A record may run over the end of the area and go on at its start: with 10 bytes per
        // record and 4 left before the end, 4 are taken here and 6 from the start.
        const int beforeEnd = std::min(layout.recordSize(), layout.end() - address);
        std::copy_n(m_pages.begin() + address, beforeEnd, span.begin());
        std::copy_n(m_pages.begin() + layout.start(), layout.recordSize() - beforeEnd, span.begin() + beforeEnd);
        if (decodeRecord(span, layout.loggedCount(), record))
            return true;
        // Both copies must go, the store's page and the mark in m_copied. With the mark alone
        // cleared, the store would hand back the same damaged bytes.
        if (reading == Reading::First) {
            const std::vector<int> pages = recordPages(layout, index);
            invalidate(pages);
            for (int page : pages)
                m_copied.reset(static_cast<size_t>(page));
        }
    }
    return false;
}

// The walk's copy takes each page of the record once: fetched when the image has not got it yet.
bool ControllerLog::copyPagesOf(const LogLayout& layout, int index)
{
    const int address = layout.recordAddress(index);
    const int lastByte = address + layout.recordSize() - 1;
    // Shortcut for neighbouring records, which mostly share pages: no page list is built. It looks
    // at the pages of the first and last byte only, so it relies on no further page lying between
    // them.
    if (lastByte < layout.end() && m_copied.test(static_cast<size_t>(address / LogLayout::kPageSize))
        && m_copied.test(static_cast<size_t>(lastByte / LogLayout::kPageSize)))
        return true;
    for (int page : recordPages(layout, index)) {
        if (m_copied.test(static_cast<size_t>(page)))
            continue;
        const int offset = page * LogLayout::kPageSize;
        if ((!m_store.IsLogPageLoaded(page) && !fetchPage(page))
            || !m_store.ReadLogBytes(offset, LogLayout::kPageSize, m_pages.data() + offset))
            return false;
        m_copied.set(static_cast<size_t>(page));
    }
    return true;
}

// Returns 0 or -1. A page that cannot be fetched fails at once; bytes that cannot be copied or
// decoded get one more round with Reading::Second, which ends the recursion.
int ControllerLog::readRecord(const LogLayout& layout, int index, LogRecord& record, Reading reading)
{
    const int address = layout.recordAddress(index);
    if (address < 0)
        return -1;
    const std::vector<int> pages = recordPages(layout, index);
    if (!fetchMissing(pages))
        return -1;
    // One copy of the record's bytes (two where the ring wraps), not one image read per byte.
    std::array<uint8_t, kMaxRecordBytes> bytes{};
    const std::span span(bytes.data(), static_cast<size_t>(layout.recordSize()));
    // decodeRecord writes the date fields before it checks them, so it works on a local and the
    // caller's record changes only on success.
    LogRecord decoded;
    if (copyRecord(layout, address, span) && decodeRecord(span, layout.loggedCount(), decoded)) {
        record = std::move(decoded);
        return 0;
    }
    // A damaged page: fetch the record's pages once more and read it again.
    if (reading == Reading::Second)
        return -1;
    invalidate(pages);
    return readRecord(layout, index, record, Reading::Second);
}

// False for a date no record can hold: a page damaged on its way.
bool ControllerLog::decodeRecord(std::span<const uint8_t> bytes, int loggedCount, LogRecord& record)
{
    int* const dateFields[] = {&record.year, &record.month, &record.day, &record.hour, &record.minute};
    for (size_t field = 0; field < std::size(dateFields); ++field)
        *dateFields[field] = bytes[field];
    if (!isGoodDate(record))
        return false;
    record.values.resize(static_cast<size_t>(loggedCount));
    for (size_t k = 0; k < record.values.size(); ++k) {
        const size_t high = LogLayout::kDateBytes + 2 * k;
        // Values are stored high byte first and signed: 0xFF 0x9C gives 0xFF9C, which is -100.
        record.values[k] = static_cast<int16_t>(static_cast<uint16_t>(bytes[high] << 8 | bytes[high + 1]));
    }
    return true;
}

bool ControllerLog::copyRecord(const LogLayout& layout, int address, std::span<uint8_t> bytes) const
{
    const int size = static_cast<int>(bytes.size());
    const int beforeEnd = std::min(size, layout.end() - address);
    return m_store.ReadLogBytes(address, beforeEnd, bytes.data())
           && (beforeEnd == size || m_store.ReadLogBytes(layout.start(), size - beforeEnd, bytes.data() + beforeEnd));
}

std::vector<int> ControllerLog::recordPages(const LogLayout& layout, int index) const
{
    return layout.pagesOfSpan(layout.recordAddress(index), layout.recordSize());
}

bool ControllerLog::fetchMissing(const std::vector<int>& pages)
{
    // Stops at the first page that cannot be had, as the record is then unreadable anyway.
    return std::all_of(pages.begin(), pages.end(),
                       [this](int page) { return m_store.IsLogPageLoaded(page) || fetchPage(page); });
}

bool ControllerLog::fetchPage(int page)
{
    // Many records share a page. Without this list, each of them would wait through all the
    // exchanges for the same silent page again.
    if (std::find(m_unreachablePages.begin(), m_unreachablePages.end(), page) != m_unreachablePages.end())
        return false;
    m_store.postLogProgress(QStringLiteral("Retrieving EEPROM page %1").arg(page));
    const std::string request = ControllerRequests::readEepromPage(page);
    ControllerLink::BlockReply reply{};
    bool fetched = false;
    // Nothing returns between beginWaitCursor and endWaitCursor, which keeps the pair balanced
    // when the exchanges fail.
    m_link.beginWaitCursor();
    for (int exchange = 0; exchange < kPageExchanges && !fetched; ++exchange)
        fetched = ControllerReplies::isCompleteLogPage(m_link.exchangeBlock(request, reply, kPageTimeoutMs));
    m_link.endWaitCursor();
    if (!fetched) {
        UserNotices::logEvent(QStringLiteral("Cannot get log record (nSize<K)."));
        m_unreachablePages.push_back(page);
        return false;
    }
    // Only a complete page gets here, so a partial reply never enters the cache.
    return m_store.StoreLogPage(page, reply.data());
}

void ControllerLog::invalidate(const std::vector<int>& pages)
{
    for (int page : pages)
        m_store.InvalidateLogPage(page);
}

// Needs every record: one that stays unreadable makes the result 0, though earlier times may
// already be written. The result is the full record count even when times is shorter, so the
// caller must not take it as the number of entries filled.
int ControllerLog::GetLogTimes(std::span<int64_t> times)
{
    m_unreachablePages.clear();
    const auto layout = m_store.storedLayout();
    if (!layout)
        return 0;
    const int count = layout->recordCount();
    for (int i = 0; i < count; ++i) {
        LogRecord record;
        if (readRecord(*layout, i, record, Reading::First) < 0) {
            // Dropping the pages forces a fresh fetch, except for those already listed as
            // unreachable in this call.
            invalidate(recordPages(*layout, i));
            if (readRecord(*layout, i, record, Reading::First) < 0)
                return 0;
        }
        if (static_cast<size_t>(i) < times.size())
            times[static_cast<size_t>(i)] = localTime(record);
    }
    return count;
}

int ControllerLog::GetLogSeries(const std::string& name, const std::vector<std::string>& columnNames,
                                std::span<int32_t> values, int& count)
{
    m_unreachablePages.clear();
    const auto layout = m_store.storedLayout();
    count = layout ? layout->recordCount() : 0;
    if (!layout)
        return 0;
    // Names beyond the logged columns are ignored, which keeps the column found within each
    // record's values.
    const int columns = std::min(layout->loggedCount(), static_cast<int>(columnNames.size()));
    const auto found = std::find(columnNames.begin(), columnNames.begin() + columns, name);
    if (found == columnNames.begin() + columns)
        return 0;
    const auto column = static_cast<size_t>(found - columnNames.begin());
    // Filled beforehand, so a record that cannot be read stays a gap at its own position. An
    // unknown name returns earlier and leaves the values untouched, with count already set.
    std::fill(values.begin(), values.end(), kNoData);
    bool everyRecord = true;
    for (int i = 0; i < count; ++i) {
        LogRecord record;
        if (readRecord(*layout, i, record, Reading::First) < 0) {
            everyRecord = false;
            continue;
        }
        // The controller logs 0x8000 for a point without a value; sign-extended it would plot as -32768.
        const int value = record.values[column] == -kNoData ? kNoData : record.values[column];
        if (static_cast<size_t>(i) < values.size())
            values[static_cast<size_t>(i)] = value;
    }
    // A result of 0 can still come with usable values: it also means that at least one record is
    // missing.
    return everyRecord ? 1 : 0;
}

int ControllerLog::RecordAddress(int index) const
{
    const auto layout = m_store.storedLayout();
    return layout ? layout->recordAddress(index) : -1;
}

int ControllerLog::RecordPage(int index) const
{
    const int address = RecordAddress(index);
    return address < 0 ? -1 : address / LogLayout::kPageSize;
}

// Reads the byte at the address first and then moves the address on, following the layout's order
// when one is stored and simply adding 1 otherwise. A caller can thus read on by passing the same
// variable again.
int ControllerLog::ReadLogByte(int& address, bool advance) const
{
    const int byte = m_store.ReadLogByte(address);
    if (advance) {
        const auto layout = m_store.storedLayout();
        address = layout ? layout->nextAddress(address) : address + 1;
    }
    return byte;
}

} // namespace vireloom
