/*
 * Checks what PcTasks reports and publishes, using a fixed clock, a fake network and live
 * settings. PcTasks holds on to these collaborators, so a test changes settings or reads counters
 * on the fixture and then calls the tasks object. The network's refresh counter tells answers
 * taken from the stored records apart from work that contacts the controllers. A last test uses no
 * PcTasks at all and checks only the copy that LiveSettings hands out.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "core/logs/datalogticker.h"
#include "core/logs/eventlog.h"
#include "core/settings/livesettings.h"
#include "core/shell/pctasks.h"
#include "core/time/stopsignal.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::FakeClock;
using test::FakeNetwork;
using test::readAll;
using test::sampleController;
using test::utc;

class PcTasksTest : public ::testing::Test {
protected:
    PcTasksTest()
    {
        // Only the second controller is in alarm. The "&" in the first name is there to show
        // whether HTML output is escaped.
        network.setControllers({sampleController(QStringLiteral("A&B"), QStringLiteral("10.0.0.5"), 0),
                                sampleController(QStringLiteral("GH2"), QStringLiteral("10.0.0.6"), 1)});
        settings.update([this](AppSettings& s) { s.tasks.logFolder = dir.path(); });
    }

    QTemporaryDir dir;
    FakeClock clock{utc(2006, 3, 6, 14, 30)};
    FakeNetwork network;
    LiveSettings settings;
    DataLogTicker ticker;
    EventLog eventLog{clock, [this] { return dir.path(); }, [](const QString&) {}};
    // Declared last because it is built from the members above, which C++ initialises in order of
    // declaration and destroys in reverse.
    PcTasks tasks{network, settings, ticker, clock, eventLog};
};

TEST_F(PcTasksTest, CountsComeFromTheRecordsWithoutAnExchange)
{
    EXPECT_EQ(tasks.controllerCount(), 2);
    EXPECT_EQ(tasks.alarmedControllerCount(), 1);
    // The counts above must not have caused any refresh.
    EXPECT_EQ(network.refreshes.load(), 0);
    QString html;
    EXPECT_EQ(tasks.formatStatus(html, NetworkStatusSource::HtmlStyle), 2);
    EXPECT_TRUE(html.contains(QStringLiteral("A&amp;B, 10.0.0.5, (1)")));
    // The plain text keeps "&" as it is and ends its lines with CR LF. The alarm heading comes
    // first although the first controller listed has no alarm.
    EXPECT_TRUE(tasks.statusText().startsWith(QStringLiteral("*** ALARM ***\r\n(no alarm) Monday, March 06, 2006 14:30, A&B")));
}

TEST_F(PcTasksTest, AttachmentNameNeverChangesTheDataLogFile)
{
    EXPECT_TRUE(tasks.currentDataLogFile().isEmpty());
    // The name comes from the fake clock's date, 6 March 2006, and the log folder. The ticker's
    // current file is empty before and after, so asking for a name starts no log.
    EXPECT_EQ(tasks.takeDataLogFileName(), dir.filePath(QStringLiteral("VireloomLog_March_06_2006.txt")));
    EXPECT_TRUE(ticker.currentFile().isEmpty());
}

TEST_F(PcTasksTest, PublishesTheLocalPageWithTheSettingsOfTheMoment)
{
    const QString page = dir.filePath(QStringLiteral("status.txt"));
    // The settings change after PcTasks was built, so the page appears only if they are looked up
    // at the time of the call.
    settings.update([&](AppSettings& s) {
        s.tasks.web.publishLocal = true;
        s.tasks.web.localPath = page;
    });
    StopSignal stop;
    QString error;
    EXPECT_EQ(tasks.PublishWebPage(error, stop), PublishOutcome::Published) << error.toStdString();
    EXPECT_TRUE(readAll(page).contains("GH2, 10.0.0.6, (1)"));
}

// A controller in alarm makes the page be composed even without a web task; nothing is published,
// and that is not reported as a publication.
TEST_F(PcTasksTest, AlarmWithoutADestinationPublishesNothing)
{
    StopSignal stop;
    QString error;
    EXPECT_EQ(tasks.PublishWebPage(error, stop), PublishOutcome::NothingToPublish);
    EXPECT_GT(network.refreshes.load(), 0) << "the page was composed";
    settings.update([&](AppSettings& s) {
        s.tasks.web.publishLocal = true;
        // The folder does not exist, so writing the page fails. With a destination set, that has
        // to come back as Failed rather than NothingToPublish.
        s.tasks.web.localPath = dir.filePath(QStringLiteral("no-such-folder/status.txt"));
    });
    EXPECT_EQ(tasks.PublishWebPage(error, stop), PublishOutcome::Failed);
}

// The senders get the mail and publishing parts of the settings of the moment, whole, as the live
// copy hands them out.
TEST(PcTasksMapping, SettingsReachTheSenders)
{
    LiveSettings live;
    live.update([](AppSettings& settings) {
        settings.tasks.mail.useMailProgram = true;
        settings.tasks.mail.attachLogFile = true;
        settings.tasks.mail.mailingList = QStringLiteral("a@example.org");
        settings.tasks.mail.server = QStringLiteral("127.0.0.1");
        settings.tasks.mail.sender = QStringLiteral("pc@example.org");
        settings.tasks.web.publishRemote = true;
        settings.tasks.web.password = QStringLiteral("pw");
        settings.tasks.web.remotePath = QStringLiteral("/pub/x.html");
    });
    // A snapshot is a plain AppSettings value; the mail and web parts are then copied out of it
    // whole.
    const AppSettings settings = live.snapshot();
    const MailSettings mail = settings.tasks.mail;
    EXPECT_TRUE(mail.useMailProgram);
    EXPECT_TRUE(mail.attachLogFile);
    EXPECT_EQ(mail.server, QStringLiteral("127.0.0.1"));
    EXPECT_EQ(mail.sender, QStringLiteral("pc@example.org"));
    const WebSettings web = settings.tasks.web;
    EXPECT_TRUE(web.publishRemote);
    // Never set above, so it must still have its default.
    EXPECT_FALSE(web.publishLocal);
    EXPECT_EQ(web.password, QStringLiteral("pw"));
    EXPECT_EQ(web.remotePath, QStringLiteral("/pub/x.html"));
}

} // namespace
} // namespace vireloom
