/*
 * Runs ControllerLog against a fake that serves as both its link and its store. Tests put records
 * into the fake's memory, ask for the log's geometry with RequestLogInfo(), then read by record,
 * walk, series or time. Values derived from the record number show whether the right bytes were
 * read, and the fetch counts per page show what was taken from the cached image.
 */
#include <gtest/gtest.h>

#include "core/protocol/usernotices.h"
#include "core/reads/controllerlog.h"
#include "fakecontroller.h"

#include <cstdlib>
#include <ctime>
#include <tuple>
#include <vector>

using vireloom::ControllerLog;
using vireloom::LogRecord;
using vireloom::test::FakeController;

namespace {

class EventLines : public vireloom::UserNoticeSink {
public:
    void showMessageBox(const vireloom::UserNotice&) override {}
    void beep() override {}
    void logEvent(const QString& text) override { lines.push_back(text.toStdString()); }
    std::vector<std::string> lines;
};

// The controller writes records numbered k = 0, 1, 2 ...; record k's date and values tell k back.
class ControllerLogTest : public ::testing::Test {
protected:
    // The sink is shared by the whole process and points into this fixture, so TearDown() has to
    // remove it before events is destroyed.
    void SetUp() override { vireloom::UserNotices::setSink(&events); }
    void TearDown() override { vireloom::UserNotices::setSink(nullptr); }

    void writeRecords(int count)
    {
        for (int i = 0; i < count; ++i, ++written) {
            std::vector<int> values;
            for (int v = 0; v < fake.loggedCount; ++v)
                values.push_back(written * 10 + v - 20000);
            // Days stay within 1 to 28, so the date is valid in every month.
            fake.writeRecord(24, 1 + written % 12, 1 + written % 28, written % 24, written % 60, values);
        }
    }

    // Every record the log holds is the one the controller wrote there, newest first.
    void expectEveryRecordMatches()
    {
        // Fetches the geometry anew, since records written after the last request are otherwise
        // unknown to the reads.
        ASSERT_EQ(log.RequestLogInfo(), 1);
        const int count = fake.layout->recordCount();
        ASSERT_GT(count, 0);
        for (int i = 0; i < count; ++i) {
            // Record 0 is the newest: after 400 writes it is k = 399, with month 1 + 399 % 12 = 4.
            const int k = written - 1 - i;
            LogRecord record;
            ASSERT_EQ(log.ReadLogRecord(i, record), 0) << "record " << i;
            EXPECT_EQ(record.month, 1 + k % 12) << "record " << i;
            EXPECT_EQ(record.minute, k % 60) << "record " << i;
            ASSERT_EQ(record.values.size(), static_cast<size_t>(fake.loggedCount));
            EXPECT_EQ(record.values.back(), k * 10 + fake.loggedCount - 1 - 20000) << "record " << i;
        }
    }

    int totalFetches() const
    {
        int total = 0;
        for (const auto& [page, n] : fake.pageFetches)
            total += n;
        return total;
    }

    EventLines events;
    FakeController fake;
    ControllerLog log{fake, fake};
    int written = 0;
};

} // namespace

TEST_F(ControllerLogTest, WrappedLogWithARaggedEndReadsEveryRecordFromItsPages)
{
    fake.start = 1024;
    fake.end = 3000; // inside page 2: records that reach it continue in page 1
    fake.loggedCount = 3;
    // 400 records of 11 bytes fill the 1976-byte area twice and 448 bytes more, so old and new
    // records meet in page 1.
    writeRecords(400);
    expectEveryRecordMatches();
    // Records split between the two pages must not cause a second fetch of either.
    EXPECT_EQ(fake.fetchesOf(1), 1);
    EXPECT_EQ(fake.fetchesOf(2), 1);
    EXPECT_EQ(fake.progress.front(), "Retrieving EEPROM page 1");
}

TEST_F(ControllerLogTest, AdvancingWrappedLogForgetsEveryPageWrittenSinceTheLastRead)
{
    fake.start = 1024;
    fake.end = 8192;
    fake.loggedCount = 2;
    writeRecords(900); // wrapped
    expectEveryRecordMatches();
    const int firstPass = totalFetches();
    // The area covers pages 1 to 7, each fetched once.
    EXPECT_EQ(firstPass, 7);

    // The write address moves from 1956 to 3756, through pages 1, 2 and 3. The cached copies of
    // those pages still decode, so only the moved address tells that they are stale.
    writeRecords(200); // 1800 bytes: three pages rewritten with valid older-looking dates
    expectEveryRecordMatches();
    EXPECT_LE(totalFetches() - firstPass, 3) << "only the pages written since are fetched again";

    writeRecords(1); // one record: its page (and the next, when it runs over) only
    expectEveryRecordMatches();
}

TEST_F(ControllerLogTest, ResetLogIsReadAfresh)
{
    writeRecords(300);
    expectEveryRecordMatches();
    fake.resetLog();
    written = 1000; // new records tell other numbers than the cached old ones
    // 200 records of 7 bytes end at 2424, while the old write address was 3124. The address has
    // gone back without a wrap.
    writeRecords(200); // back over the first two pages, still below the old write address
    expectEveryRecordMatches();
    EXPECT_EQ(fake.layout->recordCount(), 200);
}

TEST_F(ControllerLogTest, MovedLogAreaDropsTheWholeImage)
{
    writeRecords(300);
    expectEveryRecordMatches();
    // The area now starts one record later: every cached record looks valid, and every one is stale.
    fake.start += 7;
    fake.resetLog();
    written = 1000;
    writeRecords(300);
    expectEveryRecordMatches();
}

TEST_F(ControllerLogTest, DamagedPageIsFetchedOnceMoreAndABadDateTwiceFails)
{
    writeRecords(3);
    ASSERT_EQ(log.RequestLogInfo(), 1);
    // The first fetch brings zeros, and month 0 is no valid date, so the page is asked for again.
    fake.damagedOnce.insert(1);
    LogRecord record;
    EXPECT_EQ(log.ReadLogRecord(0, record), 0);
    EXPECT_EQ(fake.fetchesOf(1), 2);

    // With three records, number 2 is the oldest and lies at the start of the area; its second
    // byte is the month.
    fake.memory[1024 + 1] = 13; // record 2's month, in the controller itself
    // Without this the good copy in the image would be used and the changed byte never seen.
    fake.InvalidateLogPage(-1);
    // No real minute has this value, so any write to the record by the failed read would show.
    record.minute = 77;
    EXPECT_EQ(log.ReadLogRecord(2, record), -1);
    EXPECT_EQ(fake.fetchesOf(1), 4) << "read, found bad, fetched again, still bad";
    EXPECT_EQ(record.minute, 77) << "a failed read leaves the record alone";
}

TEST_F(ControllerLogTest, AWalkHandsTheRecordsOfARaggedWrappedLogAsRecordReadsDoWithOneFetchPerPage)
{
    fake.start = 1024;
    fake.end = 3000; // records that reach the end continue at the start
    fake.loggedCount = 3;
    writeRecords(400);
    ASSERT_EQ(log.RequestLogInfo(), 1);
    const int count = fake.layout->recordCount();
    std::vector<LogRecord> walked;
    // The walk goes from the oldest record to the newest, the reverse of the record numbers, hence
    // the index count - 1 - i below.
    EXPECT_EQ(log.ReadLogRecords(count - 1, 0, [&](const LogRecord& record) {
        walked.push_back(record);
        return true;
    }), count);
    EXPECT_EQ(fake.fetchesOf(1), 1);
    EXPECT_EQ(fake.fetchesOf(2), 1);
    ASSERT_EQ(static_cast<int>(walked.size()), count);
    for (int i = 0; i < count; ++i) {
        LogRecord one;
        ASSERT_EQ(log.ReadLogRecord(i, one), 0);
        const LogRecord& w = walked[static_cast<size_t>(count - 1 - i)];
        EXPECT_EQ(std::tie(w.year, w.month, w.day, w.hour, w.minute, w.values),
                  std::tie(one.year, one.month, one.day, one.hour, one.minute, one.values)) << "record " << i;
    }
    EXPECT_EQ(totalFetches(), 2) << "the walk left every page in the image";
}

TEST_F(ControllerLogTest, AWalkStopsAtTheFirstRecordThatCannotBeRead)
{
    writeRecords(300); // pages 1 to 3, the oldest first
    ASSERT_EQ(log.RequestLogInfo(), 1);
    fake.silentPages.insert(2);
    int handed = 0;
    const int oldest = fake.layout->recordCount() - 1;
    // Page 1 holds 146 whole records (146 * 7 = 1022 bytes). The 147th runs into the silent page 2
    // and ends the walk, and the result is the number handed over.
    EXPECT_EQ(log.ReadLogRecords(oldest, 0, [&](const LogRecord&) { return ++handed > 0; }), (2048 - 1024) / 7);
    EXPECT_EQ(handed, (2048 - 1024) / 7) << "the records wholly in page 1";
    EXPECT_EQ(fake.fetchesOf(2), 3) << "one fetch's tries for the dead page";
    EXPECT_EQ(fake.fetchesOf(3), 0);
    EXPECT_EQ(events.lines.size(), 1u);

    // A damaged page is fetched once more and read; a taker that declines ends the walk.
    fake.silentPages.clear();
    fake.InvalidateLogPage(-1);
    fake.damagedOnce.insert(1);
    handed = 0;
    // The fifth record is declined and not counted, so the result is 4.
    EXPECT_EQ(log.ReadLogRecords(oldest, 0, [&](const LogRecord&) { return ++handed < 5; }), 4);
    // One fetch from the first walk, then the damaged one and its repeat.
    EXPECT_EQ(fake.fetchesOf(1), 3);
    // An empty range is no error and hands over nothing.
    EXPECT_EQ(log.ReadLogRecords(-1, -1, [](const LogRecord&) { return true; }), 0);
}

TEST_F(ControllerLogTest, UnwrittenPageIsFetchedEachTimeItIsNeeded)
{
    // Only the address moves, so the memory there is still all 0xFF.
    fake.write = 1024 + 7 * 10; // the controller claims ten records but never wrote them
    ASSERT_EQ(log.RequestLogInfo(), 1);
    LogRecord record;
    EXPECT_EQ(log.ReadLogRecord(0, record), -1);
    EXPECT_EQ(log.ReadLogRecord(0, record), -1);
    // Each read fetches the page, finds no valid date and fetches it once more. The all-0xFF page
    // never counts as loaded, so the second read starts over: 2 + 2.
    EXPECT_EQ(fake.fetchesOf(1), 4);
}

TEST_F(ControllerLogTest, SilentPageFailsTheReadWithAnEventLine)
{
    writeRecords(3);
    ASSERT_EQ(log.RequestLogInfo(), 1);
    fake.silentPages.insert(1);
    LogRecord record;
    EXPECT_EQ(log.ReadLogRecord(0, record), -1);
    // Three tries make up one fetch, and they leave a single event line.
    EXPECT_EQ(fake.fetchesOf(1), 3);
    EXPECT_EQ(events.lines, std::vector<std::string>{"Cannot get log record (nSize<K)."});
    EXPECT_EQ(fake.waitCursorDepth, 0);
}

TEST_F(ControllerLogTest, SeriesAsksASilentPageOnlyOnce)
{
    writeRecords(300); // pages 1 to 3
    ASSERT_EQ(log.RequestLogInfo(), 1);
    fake.silentPages.insert(2);
    std::vector<int32_t> values(32768);
    int count = 0;
    EXPECT_EQ(log.GetLogSeries("t", {"t"}, values, count), 0);
    // Well over a hundred records lie in page 2, yet it gets just one fetch's three tries within
    // the call.
    EXPECT_EQ(fake.fetchesOf(2), 3);
    EXPECT_EQ(events.lines.size(), 1u);
    EXPECT_EQ(values[0], (written - 1) * 10 - 20000) << "records in other pages are delivered";
    // The series is newest first, so index 150 is the record written as number 149, at 1024 + 149
    // * 7 = 2067, past the page border at 2048.
    EXPECT_EQ(values[150], ControllerLog::kNoData) << "record 149 lies in page 2";

    fake.silentPages.clear();
    EXPECT_EQ(log.GetLogSeries("t", {"t"}, values, count), 1) << "the next read asks again";
}

TEST_F(ControllerLogTest, RefusedGeometryKeepsTheLastGoodOne)
{
    writeRecords(3);
    ASSERT_EQ(log.RequestLogInfo(), 1);
    // The write address 0xFFFFF lies far beyond the end 0x10000, so the reply is refused.
    fake.scripted["<34>"] = {"<5 1 400 10000 FFFFF>"};
    EXPECT_EQ(log.RequestLogInfo(), 0);
    // Still the newest of three records, two records of 7 bytes past the start.
    EXPECT_EQ(log.RecordAddress(0), 1024 + 14);
    fake.scripted["<34>"] = {"(silent)"};
    EXPECT_EQ(log.RequestLogInfo(), 0);
}

TEST_F(ControllerLogTest, SeriesDeliversEveryRecordAndMarksNoData)
{
    const int records = 9000; // more than the 8192 an older limit would deliver
    auto logged = [](int i) { return i % 3 == 0 ? 0x8000 : -i; };
    // 9000 records of 7 bytes end at 64024, below 65536, so the log does not wrap.
    for (int i = 0; i < records; ++i)
        fake.writeRecord(24, 5, 6, 7, 8, {logged(i)});
    ASSERT_EQ(log.RequestLogInfo(), 1);
    std::vector<int32_t> values(32768, 12345);
    int count = -1;
    // Stored no-data values do not make the read fail; the result is still 1.
    EXPECT_EQ(log.GetLogSeries("rh", {"rh", "t1"}, values, count), 1);
    EXPECT_EQ(count, records);
    for (int j : {0, 1, 2, 4000, 8191, 8192, 8998, 8999}) {
        const int i = records - 1 - j;
        EXPECT_EQ(values[static_cast<size_t>(j)], i % 3 == 0 ? ControllerLog::kNoData : -i) << "record " << j;
    }
    // Entries past the last record are overwritten too, so the 12345 put there is gone.
    EXPECT_EQ(values[records], ControllerLog::kNoData);

    count = -1;
    EXPECT_EQ(log.GetLogSeries("Rh", {"rh", "t1"}, values, count), 0) << "names compare exactly";
    EXPECT_EQ(count, records);
    EXPECT_EQ(log.GetLogSeries("t1", {"rh", "t1"}, values, count), 0) << "beyond the logged count";

    fake.memory[1024 + 7 * 5 + 3] = 99; // the hour of the record written sixth: it cannot decode
    fake.InvalidateLogPage(-1);
    EXPECT_EQ(log.GetLogSeries("rh", {"rh"}, values, count), 0);
    // This record held -5, so the mark here comes from the bad date alone. The record before it is
    // still delivered.
    EXPECT_EQ(values[records - 1 - 5], ControllerLog::kNoData);
    EXPECT_EQ(values[records - 1 - 4], -4);
}

TEST_F(ControllerLogTest, TimesAreLocalTimesWithTheSystemsDaylightSaving)
{
    const char* previous = std::getenv("TZ");
    // Copied, because the pointer from getenv() may no longer be valid after setenv().
    const std::string saved = previous ? previous : "";
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    fake.writeRecord(24, 1, 15, 12, 0, {1});
    fake.writeRecord(24, 7, 1, 12, 0, {2});
    ASSERT_EQ(log.RequestLogInfo(), 1);
    std::vector<int64_t> times(32768, 0);
    EXPECT_EQ(log.GetLogTimes(times), 2);
    // Times are newest first, so index 0 is the July record.
    EXPECT_EQ(times[0], 1719828000) << "summer time: 12:00 is 10:00 UTC";
    EXPECT_EQ(times[1], 1705316400) << "winter time: 12:00 is 11:00 UTC";

    fake.memory[1024 + 7 + 4] = 60; // the newest record's minute
    fake.InvalidateLogPage(-1);
    // One record that cannot decode makes the result 0 instead of the record count.
    EXPECT_EQ(log.GetLogTimes(times), 0);
    // Puts the zone back as it was, unset included, since it applies to the whole process and
    // would reach later tests.
    previous ? setenv("TZ", saved.c_str(), 1) : unsetenv("TZ");
    tzset();
}
