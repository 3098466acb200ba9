// The "Use MAPI" way: the message handed to a sendmail-compatible program, here a recording script.
#include "core/tasks/emailsender.h"
#include "fakedatalog.h"
#include "fakenetworkstatus.h"
#include "recordingeventlog.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

// Runs EmailSender against a script placed in a temporary directory. The tests steer the script
// through small files there and read back the arguments and standard input it recorded.
class SendmailHandOffTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QFile::copy(QStringLiteral(VIRELOOM_PEER_DIR "/fake_sendmail.sh"), program()));
        settings.useMailProgram = true;
        settings.mailProgram = program();
        // The second entry begins with a dash, as a program option would. Comma and line break are
        // mixed as separators, and the entries give three recipients.
        settings.mailingList = QStringLiteral("Plant Manager <pm@x.example>, -oQ/tmp/evil <b@x.example>\nc@x.example");
        network.controllers = 3;
        network.plainLines = {QStringLiteral("GH1 line\n")};
    }

    QString program() const { return dir.filePath(QStringLiteral("sendmail")); }
    // A file that is missing gives the same empty result as one without content.
    QByteArray recorded(const char* name) const
    {
        QFile file(dir.filePath(QLatin1String(name)));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    void writeFile(const char* name, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(QLatin1String(name)));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    QTemporaryDir dir;
    FakeNetworkStatus network;
    FakeDataLog dataLog;
    RecordingEventLog eventLog;
    std::atomic<bool> stop{false};
    // Members are initialised in the order of their declaration, so the fakes and the stop flag
    // must stand above the sender that is built from them.
    EmailSender sender{network, dataLog, eventLog, stop};
    MailSettings settings;
};

TEST_F(SendmailHandOffTest, PassesBareAddressesAfterTheOptionsAndTheMessageOnStdin)
{
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    // The script records one argument per line. The "--" ends the options, and the addresses
    // follow without name or brackets, so "-oQ/tmp/evil" does not reach the command line.
    EXPECT_EQ(recorded("args"), QByteArray("-i\n--\npm@x.example\nb@x.example\nc@x.example\n"));
    const QByteArray message = recorded("stdin");
    // The header keeps the full entry. Its continuation line starts with two spaces, one from the
    // folding and one that followed the comma in the list. With no sender set, the message opens
    // with To instead of From.
    EXPECT_TRUE(message.startsWith("To: Plant Manager <pm@x.example>,\n  -oQ/tmp/evil <b@x.example>,\n <c@x.example>\n"
                                   "Subject: Vireloom update (smtp)\n"))
        << message.constData();
    // The program gets LF line ends throughout, unlike the SMTP way, which sends CR LF.
    EXPECT_FALSE(message.contains('\r'));
    EXPECT_TRUE(message.contains("\n\nGH1 line\n\n\n--pts--\n"));
}

TEST_F(SendmailHandOffTest, AlarmSubjectSenderAndAtMostSixteenRecipients)
{
    network.alarmed = 1;
    settings.sender = QStringLiteral("pc@greenhouse.example");
    QStringList many;
    for (int i = 0; i < 20; ++i)
        many << QStringLiteral("u%1@x.example").arg(i);
    settings.mailingList = many.join(u',');
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    // Two lines for "-i" and "--", then sixteen of the twenty addresses.
    EXPECT_EQ(recorded("args").count('\n'), 2 + 16);
    EXPECT_TRUE(recorded("stdin").startsWith("From: <pc@greenhouse.example>\n"));
    EXPECT_TRUE(recorded("stdin").contains("\nSubject: Vireloom *** ALARM *** (smtp)\n"));
}

TEST_F(SendmailHandOffTest, ExitStatusMissingProgramAndStopAreFailuresWithAText)
{
    QString error;
    // The script ends with the number in this file, and the error text must repeat it.
    writeFile("status", "75");
    EXPECT_EQ(sender.SendEmail(settings, error), 0);
    EXPECT_EQ(error, QStringLiteral("The mail program ended with status 75."));

    settings.mailProgram = dir.filePath(QStringLiteral("no-such-sendmail"));
    EXPECT_EQ(sender.SendEmail(settings, error), 0);
    EXPECT_EQ(error, QStringLiteral("Cannot run the mail program (%1).").arg(settings.mailProgram));

    // The working program and status 0 are restored first, so the long sleep is the one remaining
    // cause of failure.
    settings.mailProgram = program();
    writeFile("status", "0");
    writeFile("sleep", "30");
    // SendEmail blocks the test's own thread, so the stop request has to come from another one.
    std::thread stopper([this] {
        std::this_thread::sleep_for(300ms);
        stop = true;
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(sender.SendEmail(settings, error), 0);
    stopper.join();
    // The script would sleep for 30 seconds; returning within 5 shows that the stop request ended
    // the wait.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
    EXPECT_TRUE(error.startsWith(QStringLiteral("The mail program did not finish in time")));
}

// The same settings are used twice, first without the file and then with it. A log file that
// cannot be opened costs the attachment and adds one event log line, but the message still goes
// out.
TEST_F(SendmailHandOffTest, AttachesTheCurrentLogOrLogsThatItCannot)
{
    settings.attachLogFile = true;
    dataLog.current = dir.filePath(QStringLiteral("VireloomLog_missing.txt"));
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1);
    EXPECT_EQ(eventLog.lines, QStringList{QStringLiteral("Cannot open the log file while composing the e-mail message.")});
    EXPECT_FALSE(recorded("stdin").contains("Content-Disposition"));
    EXPECT_EQ(dataLog.takeCalls, 0);

    writeFile("VireloomLog_missing.txt", "a,b\r\n");
    eventLog.lines.clear();
    ASSERT_EQ(sender.SendEmail(settings, error), 1);
    EXPECT_TRUE(eventLog.lines.isEmpty());
    // The log's CR LF survives because it is encoded: "a,b\r\n" becomes "YSxiDQo=", while the
    // lines around it end in a bare LF.
    EXPECT_TRUE(recorded("stdin").contains("filename = \"VireloomLog_missing.txt\"\n\n" + QByteArray("a,b\r\n").toBase64() + "\n"));
}

} // namespace
