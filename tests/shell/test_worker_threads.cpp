/*
 * Runs the real worker threads against a fake clock, network and PC tasks, and checks polling,
 * data logging, mail, web publishing and shutdown. Schedules follow the fake clock, which moves
 * only when a test advances it, while the threads make their passes in real time. A test sets up
 * state, calls startThreads, and then waits for counters or log text to change. Where something
 * must not happen, it sleeps for several passes and checks that the counter stood still.
 */
#include <chrono>
#include <condition_variable>
#include <mutex>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/logs/datalogjobqueue.h"
#include "core/logs/datalogticker.h"
#include "core/logs/datalogwriter.h"
#include "core/logs/eventlog.h"
#include "core/settings/livesettings.h"
#include "core/shell/shellevents.h"
#include "core/shell/shutdownsequence.h"
#include "core/shell/workerthreads.h"
#include "core/time/pctaskschedule.h"
#include "shelltestsupport.h"
#include "stucknetwork.h"

namespace vireloom {
namespace {

using namespace std::chrono_literals;
using test::FakeClock;
using test::FakeNetwork;
using test::StuckNetwork;
using test::FakePcTasks;
using test::readAll;
using test::sampleController;
using test::utc;
using test::waitUntil;

class WorkerThreadsTest : public ::testing::Test {
protected:
    WorkerThreadsTest()
    {
        test::ensureCoreApplication();
        settings.update([this](AppSettings& s) { s.tasks.logFolder = dir.path(); });
        // Puts the three time marks 86400 seconds, one day, behind the fake clock. The data log
        // test relies on getting its first line before it moves the clock.
        const std::int64_t dayAgo = clock.now() - 86400;
        ticker.resetStamp(dayAgo);
        web.resetBase(dayAgo);
        email.resetBase(dayAgo);
        // A direct connection runs the lambda in the thread that emits the signal, with no event
        // loop needed. That is why pollsFinished and lastIcon are atomic.
        QObject::connect(&events, &ShellEvents::pollFinished, &events, [this] { ++pollsFinished; }, Qt::DirectConnection);
        QObject::connect(&events, &ShellEvents::trayIconRequested, &events, [this](int icon) { lastIcon = icon; },
                         Qt::DirectConnection);
    }

    // Takes the network as a parameter so that a test can pass one that blocks. The writer is
    // created first because the services given to the threads refer to it; settings that should
    // apply from the first pass must be made before this call.
    void startThreads(NetworkHost& net, std::chrono::milliseconds pass = 10ms)
    {
        writer = std::make_unique<DataLogWriter>(net, settings, eventLog);
        threads = std::make_unique<WorkerThreads>(
            WorkerServices{clock, settings, eventLog, jobs, ticker, *writer, web, email, net, tasks, events}, pass);
        threads->ControlThreads(WorkerThreads::startAll);
    }

    QByteArray eventLogText() const { return readAll(dir.filePath(QStringLiteral("VireloomEvents.log"))); }

    QTemporaryDir dir;
    FakeClock clock{utc(2006, 3, 6, 10, 30)};
    LiveSettings settings;
    EventLog eventLog{clock, [this] { return dir.path(); }, [](const QString&) {}};
    DataLogJobQueue jobs;
    DataLogTicker ticker;
    PcTaskSchedule web;
    PcTaskSchedule email;
    FakeNetwork network;
    FakePcTasks tasks;
    ShellEvents events;
    std::atomic<int> pollsFinished{0};
    std::atomic<int> lastIcon{0};
    std::unique_ptr<DataLogWriter> writer;
    std::unique_ptr<WorkerThreads> threads; // last: stopped before the rest goes
};

TEST_F(WorkerThreadsTest, PollWaitsForTheWindowAndRepeatsUntilAnswered)
{
    // A result of 0 stands for a poll without an answer, so the request stays raised and the poll
    // is repeated.
    network.pollResult = 0;
    startThreads(network);
    threads->raisePollNow();
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(network.polls.load(), 0) << "hidden window, no PC task: no poll";
    EXPECT_TRUE(threads->pollNowRaised());

    threads->setRemoteIoShown(true);
    ASSERT_TRUE(waitUntil([&] { return network.polls.load() >= 3; }));
    EXPECT_EQ(pollsFinished.load(), 0);
    EXPECT_EQ(lastIcon.load(), 171) << "the busy icon stays while no answer comes";
    EXPECT_EQ(network.lastFlags.load(), 0x8F00);

    network.pollResult = 4;
    ASSERT_TRUE(waitUntil([&] { return pollsFinished.load() == 1; }));
    // Waited for separately, since the icon change and the end of the poll arrive as two signals.
    ASSERT_TRUE(waitUntil([&] { return lastIcon.load() == 128; }));
    const int polls = network.polls.load();
    // 50 ms is about five passes of 10 ms, enough for a wrongly repeated poll to show.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(network.polls.load(), polls) << "an answered poll clears the request";
    EXPECT_FALSE(threads->pollNowRaised());
}

TEST_F(WorkerThreadsTest, PcDataLogPollsWhileTheWindowIsHidden)
{
    // The window is never shown in this test; the data log switch alone lets the requested poll go
    // ahead.
    settings.update([](AppSettings& s) { s.tasks.dataLog = true; });
    startThreads(network);
    threads->raisePollNow();
    ASSERT_TRUE(waitUntil([&] { return pollsFinished.load() == 1; }));
}

TEST_F(WorkerThreadsTest, DataLogRunsAreQueuedOnTheClockAndWrittenInOrder)
{
    network.setControllers({sampleController(QStringLiteral("GH1"), QStringLiteral("10.0.0.5"), 0)});
    settings.update([](AppSettings& s) {
        s.tasks.dataLog = true;
        s.tasks.logInterval = 1;
    });
    startThreads(network);
    const QString file = dir.filePath(QStringLiteral("VireloomLog_March_06_2006.txt"));
    // The first line must be in the file before the clock moves, so that it carries 10:30.
    // Advancing 60 seconds then reaches the one-minute interval and gives the 10:31 line.
    ASSERT_TRUE(waitUntil([&] { return readAll(file).count('\n') == 1; }));
    clock.advance(60);
    ASSERT_TRUE(waitUntil([&] { return readAll(file).count('\n') == 2; }));
    EXPECT_EQ(readAll(file), QByteArray("(no alarm), Monday, March, 06, 2006, 10:30, GH1, 10.0.0.5, (1),215,error\r\n"
                                        "(no alarm), Monday, March, 06, 2006, 10:31, GH1, 10.0.0.5, (1),215,error\r\n"));
}

TEST_F(WorkerThreadsTest, EmailIsTriedFourTimesThenDroppedWithOneLine)
{
    // Far more failures than attempts, so it is the retry limit that ends the sending and not a
    // success.
    tasks.mailFailuresLeft = 100;
    settings.update([](AppSettings& s) { s.tasks.mail.useMailProgram = true; });
    email.requestNow();
    startThreads(network);
    // Starts non-empty to show that ScheduleEmail clears the text it is given.
    QString text = QStringLiteral("emptied");
    threads->ScheduleEmail(text);
    EXPECT_TRUE(text.isEmpty());
    // The line is written before the request is let go: wait for both.
    ASSERT_TRUE(waitUntil([&] { return eventLogText().contains("MAPI error: 550 refused") && !email.isPending(); }));
    // Leaves time for a fifth attempt to show up before the count is checked.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tasks.mailAttempts.load(), 4);
    EXPECT_EQ(eventLogText().count("MAPI error: 550 refused"), 1);
}

TEST_F(WorkerThreadsTest, PublishingWaitsForTheControlPanelStartUp)
{
    web.requestNow();
    startThreads(network);
    QString text;
    threads->ScheduleWebPublish(text);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tasks.webAttempts.load(), 0);
    // The request is already pending, and only this phase change lets it through. Mail has no such
    // gate: the alarm test below sees a mail before it sets the phase.
    threads->setStartupPhase(3);
    ASSERT_TRUE(waitUntil([&] { return eventLogText().endsWith("Web page published successfully."); }));
    EXPECT_FALSE(web.isPending());
    EXPECT_EQ(tasks.webAttempts.load(), 1);
}

TEST_F(WorkerThreadsTest, PublicationThatWentNowhereIsNotReportedAsPublished)
{
    // No request is made here; the alarm alone brings the publication about.
    network.alarm = true;
    tasks.nothingToPublish = true;
    startThreads(network);
    threads->setStartupPhase(3);
    ASSERT_TRUE(waitUntil([&] { return tasks.webAttempts.load() == 1 && !web.isPending(); }));
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(eventLogText().contains("Web page published successfully."));
    EXPECT_FALSE(eventLogText().contains("FTP error")) << "nothing failed either";
    EXPECT_EQ(tasks.webAttempts.load(), 1) << "and it is not tried again";
}

TEST_F(WorkerThreadsTest, AlarmSchedulesBothTasksEvenWithPeriodicSwitchesOff)
{
    network.alarm = true;
    startThreads(network);
    ASSERT_TRUE(waitUntil([&] { return tasks.mailAttempts.load() == 1; }));
    threads->setStartupPhase(3);
    ASSERT_TRUE(waitUntil([&] { return tasks.webAttempts.load() == 1; }));
    // 10 * 60 + 59 is 659 seconds, so the clock stands at 10:40:59 and no second mail may go. One
    // more second makes it 10:41:00, eleven minutes after the start, and the mail is repeated.
    clock.advance(10 * 60 + 59);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(tasks.mailAttempts.load(), 1);
    clock.advance(1);
    ASSERT_TRUE(waitUntil([&] { return tasks.mailAttempts.load() == 2; }));
}

TEST_F(WorkerThreadsTest, StopAskedRightAfterStartIsNeverLost)
{
    startThreads(network);
    for (int round = 0; round < 20; ++round) {
        threads->ControlThreads(WorkerThreads::stopAll);
        ASSERT_TRUE(waitUntil([&] { return threads->AllThreadsStopped(); }, 2000)) << "round " << round;
        threads->ControlThreads(WorkerThreads::startAll);
        // The threads count as running as soon as startAll returns. The next round asks for the
        // stop straight away, possibly before a thread has begun its loop, and that request must
        // still take effect.
        EXPECT_FALSE(threads->AllThreadsStopped());
    }
}

TEST_F(WorkerThreadsTest, StopEndsTheWaitAfterAFailedSendAtOnce)
{
    tasks.mailFailuresLeft = 100;
    email.requestNow();
    email.schedule({clock.now(), 10, 30, false, false, 24});
    // The long pass keeps the wait after the failed mail long enough to measure. A stop in under
    // 2500 ms then shows that the 3-second wait was cut short.
    startThreads(network, 1000ms);
    ASSERT_TRUE(waitUntil([&] { return tasks.mailAttempts.load() == 1; }));
    const auto asked = std::chrono::steady_clock::now();
    threads->ControlThreads(WorkerThreads::stopAll);
    ASSERT_TRUE(waitUntil([&] { return threads->AllThreadsStopped(); }));
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 2500ms) << "the 3-second wait watches the stop";
}

TEST_F(WorkerThreadsTest, ShutdownGivesUpOnAStuckPollAndNamesIt)
{
    StuckNetwork stuck;
    startThreads(stuck);
    threads->setRemoteIoShown(true);
    threads->raisePollNow();
    // The poll thread must be inside the blocking call before shutdown begins, or it could end
    // normally.
    ASSERT_TRUE(waitUntil([&] { return stuck.entered.load(); }));

    std::vector<int> steps;
    // The short step keeps the test quick, as the sequence goes through its twelve steps, 0 to 11,
    // before it gives up and returns the names of the threads still running.
    const QStringList running = ShutdownSequence(*threads, 5ms).run([&](int step) { steps.push_back(step); });
    EXPECT_EQ(running, QStringList{QStringLiteral("poll")});
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));

    // The release has to come before joinAll, which would otherwise wait for the blocked poll. The
    // join has to happen here because "stuck" is local to the test, while the threads belong to
    // the fixture and outlive it.
    stuck.release();
    threads->joinAll();
    EXPECT_TRUE(threads->AllThreadsStopped());
}

TEST_F(WorkerThreadsTest, ShutdownOfIdleThreadsTakesOneStep)
{
    startThreads(network);
    std::vector<int> steps;
    // A step long enough for idle threads to notice the stop even on a loaded machine under TSan.
    EXPECT_TRUE(ShutdownSequence(*threads, 2s).run([&](int step) { steps.push_back(step); }).isEmpty());
    // Threads that end before the first look take no step at all.
    EXPECT_LE(steps.size(), 1u);
}

} // namespace
} // namespace vireloom
