#include "controllerlog.h"

#include "controllerlink.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/usernotices.h"
#include "loglayout.h"
#include "logstore.h"

#include <algorithm>
#include <ctime>

namespace vireloom {

namespace {

constexpr int kInfoTimeoutMs = 5000;
constexpr int kInfoTries = 3;
constexpr int kPageTimeoutMs = 3000;
constexpr int kPageExchanges = 3;

bool isGoodDate(const LogRecord& r)
{
    return r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 31 && r.hour >= 0 && r.hour <= 23
           && r.minute >= 0 && r.minute <= 59;
}

int64_t localTime(const LogRecord& r)
{
    std::tm date{};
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
    forgetWritten(m_store.storedLayout(), *layout);
    m_store.storeLayout(*layout);
    return 1;
}

// Every byte the controller wrote since the last read may lie in a cached page, so all their pages go;
// when the distance cannot be known (first read, new area or record size, a reset), the whole image goes.
void ControllerLog::forgetWritten(const std::optional<LogLayout>& before, const LogLayout& now)
{
    const bool reset = before && ((before->wrapped() && !now.wrapped())
                                  || (!now.wrapped() && now.writeAddress() < before->writeAddress()));
    if (!before || !before->sameArea(now) || reset) {
        m_store.InvalidateLogPage(-1);
        return;
    }
    const int written = (now.writeAddress() - before->writeAddress() + now.areaSize()) % now.areaSize();
    invalidate(now.pagesOfSpan(before->writeAddress(), written));
}

int ControllerLog::ReadLogRecord(int index, LogRecord& record)
{
    m_unreachablePages.clear();
    const auto layout = m_store.storedLayout();
    if (!layout)
        return -1;
    return readRecord(*layout, index, record, Reading::First);
}

int ControllerLog::readRecord(const LogLayout& layout, int index, LogRecord& record, Reading reading)
{
    int address = layout.recordAddress(index);
    if (address < 0)
        return -1;
    const std::vector<int> pages = recordPages(layout, index);
    if (!fetchMissing(pages))
        return -1;
    LogRecord decoded;
    int* const dateFields[] = {&decoded.year, &decoded.month, &decoded.day, &decoded.hour, &decoded.minute};
    for (int* field : dateFields)
        *field = nextByte(layout, address);
    if (decoded.year < 0 || !isGoodDate(decoded)) {
        // A damaged page: fetch the record's pages once more and read it again.
        if (reading == Reading::Second)
            return -1;
        invalidate(pages);
        return readRecord(layout, index, record, Reading::Second);
    }
    decoded.values.resize(static_cast<size_t>(layout.loggedCount()));
    for (int& value : decoded.values) {
        const int high = nextByte(layout, address);
        const int low = nextByte(layout, address);
        value = static_cast<int16_t>(static_cast<uint16_t>(high << 8 | low));
    }
    record = std::move(decoded);
    return 0;
}

int ControllerLog::nextByte(const LogLayout& layout, int& address) const
{
    const int byte = m_store.ReadLogByte(address);
    address = layout.nextAddress(address);
    return byte;
}

std::vector<int> ControllerLog::recordPages(const LogLayout& layout, int index) const
{
    return layout.pagesOfSpan(layout.recordAddress(index), layout.recordSize());
}

bool ControllerLog::fetchMissing(const std::vector<int>& pages)
{
    return std::all_of(pages.begin(), pages.end(),
                       [this](int page) { return m_store.IsLogPageLoaded(page) || fetchPage(page); });
}

bool ControllerLog::fetchPage(int page)
{
    if (std::find(m_unreachablePages.begin(), m_unreachablePages.end(), page) != m_unreachablePages.end())
        return false;
    m_store.postLogProgress(QStringLiteral("Retrieving EEPROM page %1").arg(page));
    const std::string request = ControllerRequests::readEepromPage(page);
    ControllerLink::BlockReply reply{};
    bool fetched = false;
    m_link.beginWaitCursor();
    for (int exchange = 0; exchange < kPageExchanges && !fetched; ++exchange)
        fetched = ControllerReplies::isCompleteLogPage(m_link.exchangeBlock(request, reply, kPageTimeoutMs));
    m_link.endWaitCursor();
    if (!fetched) {
        UserNotices::logEvent(QStringLiteral("Cannot get log record (nSize<K)."));
        m_unreachablePages.push_back(page);
        return false;
    }
    return m_store.StoreLogPage(page, reply.data());
}

void ControllerLog::invalidate(const std::vector<int>& pages)
{
    for (int page : pages)
        m_store.InvalidateLogPage(page);
}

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
    const int columns = std::min(layout->loggedCount(), static_cast<int>(columnNames.size()));
    const auto found = std::find(columnNames.begin(), columnNames.begin() + columns, name);
    if (found == columnNames.begin() + columns)
        return 0;
    const auto column = static_cast<size_t>(found - columnNames.begin());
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
