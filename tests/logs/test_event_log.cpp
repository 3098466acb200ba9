/*
 * Checks the exact bytes the event log writes, the line it echoes to a callback, and its behaviour
 * when the text is empty or the file cannot be opened. An entry passes from LogEvent to the file
 * and to the echo list, with a fake clock supplying the date. Two further tests let several
 * threads write entries and set a status text at once, and check that no text is torn or lost.
 */
#include <atomic>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include "core/logs/eventlog.h"
#include "core/status/statustext.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::FakeClock;
using test::readAll;
using test::utc;

class EventLogTest : public ::testing::Test {
protected:
    // The folder is captured by value, since the log asks for it later, after the argument may be
    // gone. The echo writes into the fixture, so the log must not outlive the test.
    EventLog makeLog(const QString& folder)
    {
        return EventLog(clock, [folder] { return folder; }, [this](const QString& line) {
            std::lock_guard lock(echoMutex);
            echoes << line;
        });
    }

    QTemporaryDir dir;
    FakeClock clock{utc(2006, 3, 6, 14, 30)};
    // Guards echoes while several threads log; the tests read the list without it once the writers
    // are joined or when there is one thread.
    std::mutex echoMutex;
    QStringList echoes;
};

TEST_F(EventLogTest, EntriesAreWrittenByteForByteWithCrLfAndRawText)
{
    EventLog log = makeLog(dir.path());
    log.LogEvent(QStringLiteral("Vireloom started."));
    // 61 seconds after 14:30 is 14:31:01, and the entry shows the minute alone.
    clock.advance(61);
    log.LogEvent(QStringLiteral("50% done, %s and %d stay as they are"));
    log.LogEvent(QStringLiteral("two\nlines and a\r\nwindows break"));

    // The line break stands in front of an entry, so the file begins with one and ends without. A
    // lone LF becomes CR LF, an existing CR LF is not doubled, and percent signs pass through
    // because the text is not used as a format.
    EXPECT_EQ(readAll(dir.filePath(QStringLiteral("VireloomEvents.log"))),
              QByteArray("\r\nMonday, March 06, 2006 14:30 Vireloom started."
                         "\r\nMonday, March 06, 2006 14:31 50% done, %s and %d stay as they are"
                         "\r\nMonday, March 06, 2006 14:31 two\r\nlines and a\r\nwindows break"));
    ASSERT_EQ(echoes.size(), 3);
    EXPECT_EQ(echoes[0], QStringLiteral("Monday, March 06, 2006 14:30 Vireloom started."));
}

TEST_F(EventLogTest, EnglishNamesForEveryDayAndMonth)
{
    EventLog log = makeLog(dir.path());
    // The two dates also cover the padding: 9:05 is written 09:05 and the second day as 02.
    clock.set(utc(2026, 12, 20, 9, 5)); // a Sunday
    log.LogEvent(QStringLiteral("x"));
    clock.set(utc(2027, 1, 2, 23, 59)); // a Saturday
    log.LogEvent(QStringLiteral("y"));
    EXPECT_EQ(readAll(log.path()), QByteArray("\r\nSunday, December 20, 2026 09:05 x\r\nSaturday, January 02, 2027 23:59 y"));
}

TEST_F(EventLogTest, EmptyTextWritesAndShowsNothing)
{
    EventLog log = makeLog(dir.path());
    log.LogEvent(QString());
    // Not even an empty file may be left behind, so the check is on existence rather than on
    // content.
    EXPECT_FALSE(QFile::exists(log.path()));
    EXPECT_TRUE(echoes.isEmpty());
}

TEST_F(EventLogTest, UnopenableFileIsReportedInTheActivityBoxOnly)
{
    EventLog log = makeLog(dir.filePath(QStringLiteral("missing/folder")));
    log.LogEvent(QStringLiteral("lost"));
    // The one echoed line is the report itself; the text that could not be written is not shown
    // beside it.
    ASSERT_EQ(echoes.size(), 1);
    EXPECT_EQ(echoes[0], QStringLiteral("Monday, March 06, 2006 14:30 Cannot open the log file.  Please check the settings."));
}

TEST_F(EventLogTest, EmptyFolderMeansTheUsersDataFolderNotTheRoot)
{
    // Needs XDG_DATA_HOME in the test's environment, as the expected path is built from it.
    const QString expected = QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(QStringLiteral("Vireloom/Vireloom/VireloomEvents.log"));
    // An entry left by an earlier run would spoil the exact comparison, because the log appends.
    QFile::remove(expected);
    EventLog log = makeLog(QString());
    log.LogEvent(QStringLiteral("kept"));
    EXPECT_EQ(log.path(), expected);
    EXPECT_EQ(readAll(expected), QByteArray("\r\nMonday, March 06, 2006 14:30 kept"));
}

TEST_F(EventLogTest, EntriesFromManyThreadsNeverInterleave)
{
    EventLog log = makeLog(dir.path());
    constexpr int threads = 4;
    constexpr int perThread = 250;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([&log, t] {
            for (int i = 0; i < perThread; ++i)
                log.LogEvent(QStringLiteral("thread %1 entry %2 with a longer text to fill the write").arg(t).arg(i));
        });
    }
    // Joining comes first: the threads hold a reference to log, and the file and echoes are
    // complete only then.
    for (std::thread& writer : writers)
        writer.join();

    // The file starts with a line break, so the split yields an empty first part, which is taken
    // off before counting 4 * 250 = 1000 entries.
    QStringList entries = QString::fromUtf8(readAll(log.path())).split(QStringLiteral("\r\n"));
    ASSERT_EQ(entries.takeFirst(), QString());
    ASSERT_EQ(entries.size(), threads * perThread);
    QSet<QString> seen;
    for (const QString& entry : entries) {
        ASSERT_TRUE(entry.startsWith(QStringLiteral("Monday, March 06, 2006 14:30 thread "))) << entry.toStdString();
        ASSERT_TRUE(entry.endsWith(QStringLiteral("to fill the write"))) << entry.toStdString();
        seen.insert(entry);
    }
    // Each text names its thread and number, so a duplicate that hid a lost entry would make the
    // set smaller than 1000.
    EXPECT_EQ(seen.size(), threads * perThread);
    EXPECT_EQ(echoes.size(), threads * perThread);
}

TEST(StatusText, SetFromManyThreadsWhileTheWindowReads)
{
    StatusText status;
    std::atomic<bool> done{false};
    std::vector<std::thread> setters;
    for (int t = 0; t < 4; ++t) {
        setters.emplace_back([&status, t] {
            for (int i = 0; i < 2000; ++i)
                status.set(QStringLiteral("Reading module %1 of controller %2...").arg(i).arg(t));
        });
    }
    int reads = 0;
    std::thread reader([&] {
        while (!done) {
            const QString text = status.get();
            // An empty text is allowed because the reader may come before the first set.
            EXPECT_TRUE(text.isEmpty() || text.startsWith(QStringLiteral("Reading module ")));
            ++reads;
        }
    });
    for (std::thread& setter : setters)
        setter.join();
    // Set after the setters are joined, so the reader keeps reading for as long as they write.
    done = true;
    reader.join();
    EXPECT_TRUE(status.get().endsWith(QStringLiteral("...")));
    EXPECT_GT(reads, 0);
}

} // namespace
} // namespace vireloom
