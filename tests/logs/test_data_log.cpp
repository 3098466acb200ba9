/*
 * Checks when the PC data log is due, which file it goes to, and how its text reaches the disk.
 * The ticker turns a time and the settings into a job with a stamp and a file name, and the writer
 * appends a run for the controllers or keeps it in a backlog until a later write succeeds. The two
 * are tested apart, with a small bounded job queue between them in the listing. Times are passed
 * in as seconds, so nothing waits for a real clock.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/logs/datalogjobqueue.h"
#include "core/logs/datalogticker.h"
#include "core/logs/datalogwriter.h"
#include "core/logs/eventlog.h"
#include "core/settings/livesettings.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::FakeClock;
using test::FakeNetwork;
using test::readAll;
using test::sampleController;
using test::utc;

// A Monday at 14:30, which is the day and time commaRun expects by default. Adding 60 gives the
// run of 14:31.
const std::int64_t runTime = utc(2006, 3, 6, 14, 30);

// A file that takes only a set number of bytes of its next write, as a full disk does.
class ShortWriteFile final : public QFile {
public:
    ShortWriteFile(const QString& path, qint64 bytesTaken)
        : QFile(path)
        , m_bytesTaken(bytesTaken)
    {
    }

protected:
    // Returns the number of bytes really taken, which is how a caller learns of the short write.
    // The limit applies to each call afresh and is not used up.
    qint64 writeData(const char* data, qint64 length) override
    {
        return QFile::writeData(data, std::min(length, m_bytesTaken));
    }

private:
    qint64 m_bytesTaken;
};

// Gives the writer two controllers, a temporary log folder and an event log in that same folder.
// The network and settings are filled in the constructor body, after the members they refer to
// exist.
class DataLogWriterTest : public ::testing::Test {
protected:
    DataLogWriterTest()
    {
        network.setControllers({sampleController(QStringLiteral("GH1"), QStringLiteral("10.0.0.5"), 0),
                                sampleController(QStringLiteral("GH2"), QStringLiteral("10.0.0.6"), 1)});
        settings.update([this](AppSettings& s) { s.tasks.logFolder = dir.path(); });
    }

    QString file(const QString& name) const { return dir.filePath(name); }
    QByteArray eventLog() const { return readAll(file(QStringLiteral("VireloomEvents.log"))); }

    // The expected text of one run in comma style: a line per controller, GH1 without and GH2 with
    // an alarm, each closed by CR LF. Only the time varies, so runs of the same day can be joined
    // to check their order.
    static QByteArray commaRun(const char* time = "14:30")
    {
        return QByteArray("(no alarm), Monday, March, 06, 2006, ") + time + ", GH1, 10.0.0.5, (1),215,error\r\n"
               + "* ALARM *, Monday, March, 06, 2006, " + time + ", GH2, 10.0.0.6, (1),215,error\r\n";
    }

    QTemporaryDir dir;
    FakeClock clock{runTime};
    FakeNetwork network;
    LiveSettings settings;
    // The folder is asked for through a callable that reads dir, which is declared earlier and so
    // outlives the log. The echo is dropped, since these tests read the file.
    EventLog events{clock, [this] { return dir.path(); }, [](const QString&) {}};
};

TEST_F(DataLogWriterTest, RunIsAppendedOneLinePerController)
{
    QFile existing(file(QStringLiteral("log.txt")));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("earlier\r\n");
    // Closing flushes the text, so the writer finds it on disk when it opens the file to append.
    existing.close();
    DataLogWriter writer(network, settings, events);
    writer.WriteDataLog(file(QStringLiteral("log.txt")), runTime);
    EXPECT_EQ(readAll(file(QStringLiteral("log.txt"))), QByteArray("earlier\r\n") + commaRun());
}

TEST_F(DataLogWriterTest, TabStyleTrimsOnlyTheRunsLastLine)
{
    // Format 2 puts tabs between the fields, while the commas inside the date and controller field
    // stay. The first line keeps a tab before its CR LF and the run's last line does not, so the
    // expected text differs in that one byte.
    settings.update([](AppSettings& s) { s.tasks.fileFormat = 2; });
    DataLogWriter writer(network, settings, events);
    writer.WriteDataLog(file(QStringLiteral("log.txt")), runTime);
    EXPECT_EQ(readAll(file(QStringLiteral("log.txt"))),
              QByteArray("(no alarm)\tMonday, March, 06, 2006, 14:30, GH1, 10.0.0.5, (1)\t215\terror\t\r\n"
                         "* ALARM *\tMonday, March, 06, 2006, 14:30, GH2, 10.0.0.6, (1)\t215\terror\r\n"));
}

TEST_F(DataLogWriterTest, RunsWithoutAFileAreWrittenLaterInOrderAndOnce)
{
    DataLogWriter writer(network, settings, events);
    writer.WriteDataLog(QString(), runTime);                                 // no path
    writer.WriteDataLog(file(QStringLiteral("nofolder/log.txt")), runTime + 60); // cannot open
    // Both runs wait although they failed differently: one had no path, the other a folder that
    // does not exist.
    EXPECT_EQ(writer.backlogSize(), 2u);
    // A run that can be written first brings out the waiting ones, oldest first. Each shows its
    // own stamp, 14:30 and 14:31, not the time of the write.
    writer.WriteDataLog(file(QStringLiteral("log.txt")), runTime + 120);
    EXPECT_EQ(writer.backlogSize(), 0u);
    EXPECT_EQ(readAll(file(QStringLiteral("log.txt"))), commaRun("14:30") + commaRun("14:31") + commaRun("14:32"));
    EXPECT_TRUE(eventLog().isEmpty()); // no message for a missing file
}

TEST_F(DataLogWriterTest, ShortWriteIsRolledBackAndRetriedWithoutDuplicate)
{
    const QString path = file(QStringLiteral("log.txt"));
    int opened = 0;
    // The counter makes the first opened file the short one and later files ordinary. It counts
    // openings, not runs, so an additional open in the writer would shift the fault.
    DataLogWriter writer(network, settings, events, [&opened](const QString& p) -> std::unique_ptr<QFile> {
        if (opened++ == 0)
            return std::make_unique<ShortWriteFile>(p, 20);
        return std::make_unique<QFile>(p);
    });
    writer.WriteDataLog(path, runTime);
    // The 20 bytes that went in have been taken out again. Left there, they would stand as a
    // broken line in front of the repeated run.
    EXPECT_EQ(readAll(path), QByteArray());
    EXPECT_EQ(writer.backlogSize(), 1u);
    // The entry starts with its date and time, so only its end is compared.
    EXPECT_TRUE(eventLog().endsWith("Cannot write to log file."));

    writer.WriteDataLog(path, runTime + 60);
    // The 14:30 run appears once, ahead of the new one.
    EXPECT_EQ(readAll(path), commaRun("14:30") + commaRun("14:31"));
    EXPECT_EQ(writer.backlogSize(), 0u);
}

TEST_F(DataLogWriterTest, PartlyWrittenBacklogKeepsTheNewRunBehindIt)
{
    const QString path = file(QStringLiteral("log.txt"));
    int opened = 0;
    DataLogWriter writer(network, settings, events, [&opened](const QString& p) -> std::unique_ptr<QFile> {
        if (opened++ == 0)
            return std::make_unique<ShortWriteFile>(p, 10);
        return std::make_unique<QFile>(p);
    });
    // With no path nothing may be opened here, or the short file would be spent on this call and
    // the next write would succeed.
    writer.WriteDataLog(QString(), runTime); // to the backlog
    writer.WriteDataLog(path, runTime + 60);  // backlog write cut short: both wait
    EXPECT_EQ(readAll(path), QByteArray());
    // The new run could not go ahead of the older one without breaking the order of the file, so
    // it joins the backlog.
    EXPECT_EQ(writer.backlogSize(), 2u);
    writer.WriteDataLog(path, runTime + 120);
    EXPECT_EQ(readAll(path), commaRun("14:30") + commaRun("14:31") + commaRun("14:32"));
}

TEST_F(DataLogWriterTest, BacklogIsBoundedAndSaysSoOnce)
{
    DataLogBacklogLimits limits;
    limits.runs = 3;
    // The empty opener leaves the writer to its own way of opening files; the last write of this
    // test depends on it.
    DataLogWriter writer(network, settings, events, {}, limits);
    // Six runs, 14:30 to 14:35, against room for three: those of 14:30, 14:31 and 14:32 are
    // dropped.
    for (int run = 0; run < 6; ++run)
        writer.WriteDataLog(QString(), runTime + 60 * run);
    EXPECT_EQ(writer.backlogSize(), 3u);
    // Three runs were dropped but one message is logged, so a long outage does not fill the event
    // log.
    EXPECT_EQ(eventLog().count("PC data log backlog full; oldest runs dropped."), 1);
    writer.WriteDataLog(file(QStringLiteral("log.txt")), runTime + 360);
    EXPECT_EQ(readAll(file(QStringLiteral("log.txt"))),
              commaRun("14:33") + commaRun("14:34") + commaRun("14:35") + commaRun("14:36"));
}

// push returns true when it had to drop a job. With room for two, the third push removes stamp 1,
// and stamp 2 becomes the front.
TEST(DataLogJobQueue, OldestJobGivesWayWhenFull)
{
    DataLogJobQueue queue(2);
    EXPECT_FALSE(queue.push({1, QStringLiteral("a")}));
    EXPECT_FALSE(queue.push({2, QStringLiteral("b")}));
    EXPECT_TRUE(queue.push({3, QStringLiteral("c")}));
    ASSERT_TRUE(queue.front());
    EXPECT_EQ(queue.front()->stamp, 2);
    queue.popFront();
    queue.popFront();
    // An empty queue gives a front that tests false, so callers must check it before reading a
    // job.
    EXPECT_FALSE(queue.front());
}

// The ticker computes jobs and names without a disk, so the folder /logs need not exist.
class DataLogTickerTest : public ::testing::Test {
protected:
    DataLogTickerTest()
    {
        settings.tasks.dataLog = true;
        settings.tasks.logFolder = QStringLiteral("/logs");
    }

    // Runs the tick once a minute from `start` for `minutes`; the stamps and files of the jobs.
    std::vector<DataLogJob> tickEveryMinute(std::int64_t start, int minutes)
    {
        std::vector<DataLogJob> jobs;
        // The first tick is at start and the last one minute short of the end: 120 minutes from
        // 14:00 reach 15:59.
        for (int minute = 0; minute < minutes; ++minute) {
            if (auto job = ticker.DataLogTick(start + 60 * minute, settings))
                jobs.push_back(*job);
        }
        return jobs;
    }

    DataLogTicker ticker;
    AppSettings settings;
};

TEST_F(DataLogTickerTest, IntervalsAndGuards)
{
    const std::int64_t start = utc(2006, 3, 6, 14, 0);
    struct Case {
        int interval;
        size_t jobsInTwoHours;
    };
    // Intervals are held between 1 and 60 minutes: 0 and -3 act as 1 and give 120 jobs, 500 acts
    // as 60 and gives 2. An interval of 15 gives 120 / 15 = 8.
    for (const Case c : {Case{1, 120}, Case{60, 2}, Case{15, 8}, Case{0, 120}, Case{500, 2}, Case{-3, 120}}) {
        // The ticker is shared by the cases. A stamp one day back makes the first tick due
        // whatever the interval.
        ticker.resetStamp(start - 86400);
        settings.tasks.logInterval = c.interval;
        const auto jobs = tickEveryMinute(start, 120);
        EXPECT_EQ(jobs.size(), c.jobsInTwoHours) << "interval " << c.interval;
        ASSERT_FALSE(jobs.empty());
        EXPECT_EQ(jobs.front().stamp, start) << "the first job comes in the first pass";
    }
}

TEST_F(DataLogTickerTest, DailyFilesChangeNameDuringTheFileHour)
{
    settings.tasks.logInterval = 60;
    const std::int64_t start = utc(2006, 3, 6, 14, 0);
    ticker.resetStamp(start - 86400);
    // Hourly jobs from 14:00 to 02:00 make 13. Job 9 is at 23:00 and job 10 at 00:00, where the
    // name takes the new date.
    const auto jobs = tickEveryMinute(start, 13 * 60);
    ASSERT_EQ(jobs.size(), 13u);
    EXPECT_EQ(jobs.front().fileName, QStringLiteral("/logs/VireloomLog_March_06_2006.txt"));
    EXPECT_EQ(jobs[9].fileName, QStringLiteral("/logs/VireloomLog_March_06_2006.txt")); // 23:00
    EXPECT_EQ(jobs[10].fileName, QStringLiteral("/logs/VireloomLog_March_07_2006.txt")); // 00:00
    EXPECT_EQ(jobs[12].fileName, QStringLiteral("/logs/VireloomLog_March_07_2006.txt")); // 02:00
}

TEST_F(DataLogTickerTest, WithoutDailyFilesOneFileIsKept)
{
    settings.tasks.dailyFile = false;
    settings.tasks.logInterval = 60;
    const std::int64_t start = utc(2006, 3, 6, 14, 0);
    ticker.resetStamp(start - 86400);
    // 36 hours from 14:00 pass two midnights, and the name still keeps the date of the first job.
    const auto jobs = tickEveryMinute(start, 36 * 60);
    ASSERT_FALSE(jobs.empty());
    for (const DataLogJob& job : jobs)
        EXPECT_EQ(job.fileName, QStringLiteral("/logs/VireloomLog_March_06_2006.txt"));
    EXPECT_EQ(ticker.currentFile(), QStringLiteral("/logs/VireloomLog_March_06_2006.txt"));
}

TEST_F(DataLogTickerTest, ClockSetBackStartsAfresh)
{
    settings.tasks.logInterval = 1;
    const std::int64_t start = utc(2006, 3, 6, 14, 0);
    ticker.resetStamp(start);
    // A tick before the last stamp yields no job and restarts the interval from the earlier time,
    // so the next is due 60 seconds later. Without that, logging would pause until the clock had
    // passed the old stamp again.
    EXPECT_FALSE(ticker.DataLogTick(start - 7200, settings));
    EXPECT_FALSE(ticker.DataLogTick(start - 7200 + 59, settings));
    EXPECT_TRUE(ticker.DataLogTick(start - 7200 + 60, settings));
}

TEST_F(DataLogTickerTest, NothingWhileTheDataLogIsOff)
{
    settings.tasks.dataLog = false;
    // Stamp 0 makes a job long overdue, so it is the switch alone that holds it back.
    ticker.resetStamp(0);
    EXPECT_FALSE(ticker.DataLogTick(utc(2006, 3, 6, 14, 0), settings));
    // With no file in use the name is built from the given time and the given folder, /x, and not
    // from the folder in the settings.
    EXPECT_EQ(ticker.currentFileOrToday(utc(2006, 3, 6, 14, 0), QStringLiteral("/x")),
              QStringLiteral("/x/VireloomLog_March_06_2006.txt"));
    EXPECT_TRUE(ticker.currentFile().isEmpty()) << "readers never change the file in use";
}

} // namespace
} // namespace vireloom
