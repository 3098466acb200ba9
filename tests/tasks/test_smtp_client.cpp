// E-mail over SMTP against a real server (aiosmtpd) and a scripted one for refusals, split and
// multi-line replies and silence.
#include "core/tasks/emailsender.h"
#include "fakedatalog.h"
#include "fakenetworkstatus.h"
#include "peerprocess.h"
#include "recordingeventlog.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

QString peer(const char* name)
{
    return QStringLiteral(VIRELOOM_PEER_DIR "/") + QLatin1String(name);
}

// A file that does not exist yet gives an empty list, so a log can be polled before its first
// entry. Skipping empty parts drops the piece after the final line break.
QStringList readLines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(file.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Holds the sender, its fakes and the settings but starts no server, so a test can also use it
// directly with addresses where nothing answers.
class SmtpFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        network.controllers = 3;
        network.plainLines = {QStringLiteral("(no alarm) Monday, March 06, 2006 14:30, GH1, 127.0.0.2, (1)\n"
                                             "     temperature     21\n\n")};
        settings.sender = QStringLiteral("pc@greenhouse.example");
    }

    // A numeric loopback address needs no name lookup, and the port is the one the peer process
    // reports.
    QString serverText(const PeerProcess& server) const
    {
        return QStringLiteral("127.0.0.1:%1").arg(server.port());
    }

    FakeNetworkStatus network;
    FakeDataLog dataLog;
    RecordingEventLog eventLog;
    std::atomic<bool> stop{false};
    // Built from the members above it, so it must stay below them: members are initialised in
    // declaration order.
    EmailSender sender{network, dataLog, eventLog, stop};
    MailSettings settings;
    QTemporaryDir dir;
};

class RealServer : public SmtpFixture {
protected:
    void SetUp() override
    {
        // The base sets the sender address and status lines first; the server address is added
        // once the process has reported its port.
        SmtpFixture::SetUp();
        server = std::make_unique<PeerProcess>(peer("smtp_server.py"), QStringList{QStringLiteral("--out"), outPath()});
        // A port of 0 means the peer did not start, and its own error text then explains why.
        ASSERT_NE(server->port(), 0) << server->error().toStdString();
        settings.server = serverText(*server);
    }

    QString outPath() const { return dir.filePath(QStringLiteral("messages.jsonl")); }

    // The server writes one JSON object per line for each message it accepted, so the size of the
    // result is the number of deliveries.
    std::vector<QJsonObject> messages() const
    {
        std::vector<QJsonObject> out;
        for (const QString& line : readLines(outPath()))
            out.push_back(QJsonDocument::fromJson(line.toUtf8()).object());
        return out;
    }

    // Returns the payload of one MIME part as the server's parser decoded it. Base64 here is the
    // transport inside the JSON, separate from the encoding used in the e-mail.
    static QByteArray part(const QJsonObject& message, int index)
    {
        return QByteArray::fromBase64(message[QStringLiteral("parts")].toArray()[index].toObject()[QStringLiteral("payload")].toString().toLatin1());
    }

    // Declared in the derived class, so it is destroyed before the temporary directory in the
    // base, where the peer writes its output.
    std::unique_ptr<PeerProcess> server;
};

TEST_F(RealServer, DeliversEnvelopeHeadersBodyAndAttachment)
{
    // The comma and the line break after it separate the two entries together; the empty piece
    // between them adds no recipient.
    settings.mailingList = QStringLiteral("Plant Manager <pm@x.example>,\r\nb@x.example");
    settings.attachLogFile = true;
    network.alarmed = 2;
    dataLog.current = dir.filePath(QStringLiteral("VireloomLog_March_06_2006.txt"));
    QFile log(dataLog.current);
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    QByteArray logBytes;
    // Every seventh line is over 1200 characters long and each is followed by a line with a lone
    // dot. Sent as plain text, either could be damaged on the way; the base64 part must return
    // them byte for byte.
    for (int i = 0; i < 3000; ++i)
        logBytes += "(no alarm), Monday, March, 06, 2006, 14:30, GH1, 127.0.0.2, (1)," + QByteArray(i % 7 == 0 ? 1200 : 20, '1') + "\r\n.\r\n";
    log.write(logBytes);
    log.close();

    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    const auto received = messages();
    ASSERT_EQ(received.size(), 1u);
    const QJsonObject& mail = received[0];
    EXPECT_EQ(mail[QStringLiteral("mail_from")].toString(), QStringLiteral("pc@greenhouse.example"));
    // The envelope has the bare addresses, while the To header checked below keeps the display
    // name.
    EXPECT_EQ(mail[QStringLiteral("rcpt_tos")].toArray(), (QJsonArray{QStringLiteral("pm@x.example"), QStringLiteral("b@x.example")}));
    EXPECT_TRUE(mail[QStringLiteral("defects")].toArray().isEmpty());
    QStringList headerNames;
    for (const QJsonValue& header : mail[QStringLiteral("headers")].toArray())
        headerNames << header.toArray()[0].toString();
    // Both recipients must share one To field, folded over two lines.
    EXPECT_EQ(headerNames.count(QStringLiteral("To")), 1);
    EXPECT_TRUE(headerNames.contains(QStringLiteral("Date")));
    EXPECT_TRUE(headerNames.contains(QStringLiteral("Message-ID")));
    const QByteArray content = QByteArray::fromBase64(mail[QStringLiteral("content")].toString().toLatin1());
    EXPECT_TRUE(content.contains("Subject: Vireloom (smtp).  Controllers : 2 alarmed, 3 total\r\n"));
    EXPECT_TRUE(content.contains("To: Plant Manager <pm@x.example>,\r\n <b@x.example>\r\n"));
    // The alarm notice comes before the status lines, and their bare LF has become CR LF.
    EXPECT_EQ(part(mail, 0).toStdString(), std::string("*** ALARM ***\r\n(no alarm) Monday, March 06, 2006 14:30, GH1, 127.0.0.2, (1)\r\n"
                                        "     temperature     21\r\n\r\n"));
    EXPECT_EQ(mail[QStringLiteral("parts")].toArray()[1].toObject()[QStringLiteral("filename")].toString(),
              QStringLiteral("VireloomLog_March_06_2006.txt"));
    EXPECT_EQ(part(mail, 1), logBytes);
    EXPECT_TRUE(eventLog.lines.isEmpty());
}

TEST_F(RealServer, BodyLinesThatLookLikeTheEndOfDataArriveUnchanged)
{
    settings.mailingList = QStringLiteral("a@x.example");
    // Undoubled, the lone dot would end the message there, and the server would take RSET and MAIL
    // FROM as commands. The three strings also begin or consist of a dot right after a break that
    // came from the string before, so the line start must be tracked across them.
    network.plainLines = {QStringLiteral(".starts with a dot\n"), QStringLiteral("x\r\n.\r\nRSET\r\nMAIL FROM:<evil@y>\n"), QStringLiteral(".\n")};
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    const auto received = messages();
    ASSERT_EQ(received.size(), 1u);
    // The server removes the added dots again, so the text matches what went in, apart from line
    // breaks that are now all CR LF.
    EXPECT_EQ(part(received[0], 0), QByteArray(".starts with a dot\r\nx\r\n.\r\nRSET\r\nMAIL FROM:<evil@y>\r\n.\r\n\r\n"));
    EXPECT_EQ(received[0][QStringLiteral("mail_from")].toString(), QStringLiteral("pc@greenhouse.example"));
}

TEST_F(RealServer, LongLinesAndAccentedNamesTravelQuotedPrintable)
{
    settings.mailingList = QStringLiteral("a@x.example");
    // The line has 4 + 1500 + 7 = 1511 characters, more than SMTP allows. It also holds "=", the
    // escape character of quoted-printable, and ends in a space, which must be encoded to survive.
    const QString longLine = QStringLiteral("GH1,") + QString(1500, u'7') + QStringLiteral(" = end \n");
    network.plainLines = {QStringLiteral("Gew\u00e4chshaus S\u00fcd\n"), longLine};
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    const auto received = messages();
    ASSERT_EQ(received.size(), 1u);
    const QByteArray content = QByteArray::fromBase64(received[0][QStringLiteral("content")].toString().toLatin1());
    // SMTP allows 998 characters in a line before CR LF. Splitting at LF leaves the CR, hence 999.
    for (const QByteArray& line : content.split('\n'))
        EXPECT_LE(line.size(), 999);
    // Decoding joins the soft breaks, so the long line returns whole. chopped(1) takes away its LF
    // but not the trailing space, and the expected CR LF follows. The accented letters come back
    // as one Latin-1 byte each.
    EXPECT_EQ(QString::fromLatin1(part(received[0], 0)).toStdString(), (QStringLiteral("Gew\u00e4chshaus S\u00fcd\r\n") + longLine.chopped(1) + QStringLiteral("\r\n\r\n")).toStdString());
}

TEST_F(RealServer, AMissingLogFileSendsWithoutAttachmentAndLogsNothing)
{
    settings.mailingList = QStringLiteral("a@x.example");
    settings.attachLogFile = true;
    // The missing file is named through today, not current as in the mail program test. The sender
    // takes it once, sends a single part, and adds nothing to the event log, since this absence is
    // not treated as an error.
    dataLog.today = dir.filePath(QStringLiteral("VireloomLog_none.txt"));
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    EXPECT_EQ(dataLog.takeCalls, 1);
    const auto received = messages();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0][QStringLiteral("parts")].toArray().size(), 1);
    EXPECT_TRUE(eventLog.lines.isEmpty());
}

TEST_F(RealServer, AnEmptyListIsRefusedAtDataAndAnEmptySenderIsTheNullPath)
{
    // No recipient is set either, so no RCPT TO is accepted before DATA and the server refuses
    // there. That the error names DATA and not MAIL FROM shows that the empty sender got through
    // as the null path.
    settings.sender.clear();
    QString error;
    EXPECT_EQ(sender.SendEmail(settings, error), 0);
    EXPECT_EQ(error, QStringLiteral("E-mail error. SMTP reported: Bad SMTP field : DATA"));
    // The text returned to the caller is also the one written to the event log.
    EXPECT_EQ(eventLog.lines, QStringList{error});
    EXPECT_TRUE(messages().empty());
}

class ScriptedServer : public SmtpFixture {
protected:
    // Starts a peer with the given answers and points the settings at it. It may be called again
    // within one test: the new process is created first, then takes the place of the old one, and
    // the settings follow to its port.
    void start(const char* script)
    {
        server = std::make_unique<PeerProcess>(peer("fake_smtp.py"),
                                               QStringList{QStringLiteral("--script"), QString::fromLatin1(script),
                                                           QStringLiteral("--log"), logPath()});
        ASSERT_NE(server->port(), 0) << server->error().toStdString();
        settings.server = serverText(*server);
        settings.mailingList = QStringLiteral("Name <a@x.example>");
    }
    QString logPath() const { return dir.filePath(QStringLiteral("fake.log")); }
    // The file is read anew on every call, so repeated calls show what the peer has logged
    // meanwhile.
    QStringList received() const { return readLines(logPath()); }

    std::unique_ptr<PeerProcess> server;
};

TEST_F(ScriptedServer, AcceptsMultiLineSplitAndBareReplies)
{
    // The greeting arrives in three pieces, cut inside the code and inside a line. Joined, it
    // reads "220-first line", "220-second line", "220 ready", and just the last of these completes
    // it. The HELO answer is a code with no text.
    start(R"({"greeting": ["22", "0-first line\r\n220-second", " line\r\n220 ready\r\n"],
              "replies": {"HELO": "250\r\n", "MAIL": "250-ok\r\n250 sender ok\r\n"}})");
    QString error;
    ASSERT_EQ(sender.SendEmail(settings, error), 1) << error.toStdString();
    // The peer logs QUIT after the client has already gone.
    const auto deadline = std::chrono::steady_clock::now() + 5s;
    while (!received().contains(QStringLiteral("QUIT")) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(20ms);
    const QStringList lines = received();
    // The checks below use fixed positions, so a shorter log must stop the test here.
    ASSERT_GE(lines.size(), 6);
    EXPECT_TRUE(lines[1].startsWith(QStringLiteral("HELO ")));
    EXPECT_EQ(lines[2], QStringLiteral("MAIL FROM:<pc@greenhouse.example>"));
    EXPECT_EQ(lines[3], QStringLiteral("RCPT TO:<a@x.example>"));
    EXPECT_EQ(lines[4], QStringLiteral("DATA"));
    EXPECT_TRUE(lines.contains(QStringLiteral("END-OF-DATA")));
    EXPECT_EQ(lines.last(), QStringLiteral("QUIT"));
}

TEST_F(ScriptedServer, EveryRefusalNamesItsStepAndClosesTheConnection)
{
    struct Case {
        const char* script;
        int result;
        const char* error;
    };
    // A bad or unfinished greeting counts as a failed connection and names the server; a later
    // refusal names the step it answered. In the last case the refusal spans two lines and must be
    // read to its end.
    const Case cases[] = {
        {R"({"greeting": ["554 go away\r\n"]})", 0, "Cannot connect to the SMTP server (%1)."},
        {R"({"greeting": ["220-never finished\r\n"]})", 0, "Cannot connect to the SMTP server (%1)."},
        {R"({"replies": {"HELO": "501 bad name\r\n"}})", 0, "E-mail error. SMTP reported: Bad SMTP field : HELO"},
        {R"({"replies": {"MAIL": "550 no\r\n"}})", 0, "E-mail error. SMTP reported: Bad SMTP field : MAIL FROM"},
        {R"({"replies": {"RCPT": "550 no such user\r\n"}})", 0, "E-mail error. SMTP reported: Bad SMTP field : RCPT TO"},
        {R"({"replies": {"DATA": "554 no\r\n"}})", 0, "E-mail error. SMTP reported: Bad SMTP field : DATA"},
        {R"({"end_of_data": "552 too big\r\n"})", 0, "E-mail error. SMTP reported: Bad SMTP field : end of data"},
        {R"({"end_of_data": "554-rejected\r\n554 as spam\r\n"})", 0, "E-mail error. SMTP reported: Bad SMTP field : end of data"},
    };
    // The greeting "220-never finished" has no closing line, so that case ends by running out of
    // time, and twice, as every case is sent two times.
    sender.smtpClient().setTimeout(1500ms);
    for (const Case& c : cases) {
        start(c.script);
        QString error;
        EXPECT_EQ(sender.SendEmail(settings, error), c.result) << c.script;
        QString expected = QString::fromLatin1(c.error);
        // arg() is called just for the texts with a place for the server; without one, Qt would
        // print a warning.
        if (expected.contains(QStringLiteral("%1")))
            expected = expected.arg(settings.server);
        EXPECT_EQ(error, expected) << c.script;
        // A new attempt opens a new connection and meets the same answer.
        const qsizetype connections = received().count(QStringLiteral("CONNECT"));
        EXPECT_EQ(sender.SendEmail(settings, error), c.result) << c.script;
        // The count is taken between the two attempts, so earlier connections do not matter.
        // Exactly one more shows that the old connection was not reused and that one call does not
        // retry by itself.
        EXPECT_EQ(received().count(QStringLiteral("CONNECT")), connections + 1) << c.script;
    }
}

TEST_F(ScriptedServer, AStopRequestEndsAWaitAtOnce)
{
    // The peer accepts the connection and stays silent, which leaves the client waiting for a
    // greeting.
    start(R"({"greeting": null})");
    QString error;
    std::thread stopper([this] {
        std::this_thread::sleep_for(300ms);
        stop = true;
    });
    // No timeout is set in this test, so the stop request after 300 ms is what must end the wait
    // within the limit.
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(sender.SendEmail(settings, error), 0);
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 3s);
    // A stopped wait for the greeting gives the same text as a failed connection.
    EXPECT_EQ(error, QStringLiteral("Cannot connect to the SMTP server (%1).").arg(settings.server));
}

TEST_F(SmtpFixture, ANameThatDoesNotResolveOrAClosedPortIsNoGreeting)
{
    // A closed port, a name that is not valid and an empty address must end alike, with the text
    // quoting the address as it was entered; the empty one leaves "()".
    for (const QString& server : {QStringLiteral("127.0.0.1:1"), QStringLiteral("bad host name"), QString()}) {
        settings.server = server;
        QString error;
        EXPECT_EQ(sender.SendEmail(settings, error), 0);
        EXPECT_EQ(error, QStringLiteral("Cannot connect to the SMTP server (%1).").arg(server));
    }
}

} // namespace
