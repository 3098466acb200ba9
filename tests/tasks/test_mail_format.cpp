// The pure pieces of the e-mail: line breaks and dot-stuffing, the mailing-list forms, reply codes,
// server texts and the composed message.
#include "core/tasks/linebreaknormaliser.h"
#include "core/tasks/mailcomposer.h"
#include "core/tasks/mailinglist.h"
#include "core/tasks/mailsink.h"
#include "core/tasks/serveraddress.h"
#include "core/tasks/smtpclient.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace vireloom;

namespace {

// The way the input is cut into blocks is part of the case: the same text split differently must
// still give the same expected output.
struct NormaliseCase {
    const char* name;
    std::vector<QByteArray> blocks;
    QByteArray expected;
};

// The blocks go through one normaliser, so what it remembers about the end of a block carries into
// the next. The result of finish() is appended, so a case is judged on the complete output.
QByteArray smtpData(const std::vector<QByteArray>& blocks)
{
    // The second argument switches dot-stuffing on. With false, as in the mail program test below,
    // a leading dot stays single.
    LineBreakNormaliser normaliser(QByteArrayLiteral("\r\n"), true);
    QByteArray out;
    for (const QByteArray& block : blocks)
        out += normaliser.convert(block);
    return out + normaliser.finish();
}

TEST(LineBreakNormaliser, NormalisesBreaksAndStuffsDotsAcrossBlocks)
{
    // Two states must survive a block border. In {"a\r", "\n.b"} the LF belongs to the CR before
    // it, so one break comes out, and the dot then starts a line and is doubled: "a\r\n..b". In
    // {"a.b", ".c"} the second block begins in the middle of a line, so its dot stays single. The
    // lone dot line matters most, because an SMTP server takes "\r\n.\r\n" as the end of the
    // message.
    const std::vector<NormaliseCase> cases = {
        {"bare LF", {"a\nb\n"}, "a\r\nb\r\n"},
        {"bare CR", {"a\rb"}, "a\r\nb"},
        {"CR LF kept once", {"a\r\nb"}, "a\r\nb"},
        {"CR LF split across blocks", {"a\r", "\nb"}, "a\r\nb"},
        {"CR at the very end", {"a\r"}, "a\r\n"},
        {"dot at the start", {".x"}, "..x"},
        {"dot after LF", {"a\n.b"}, "a\r\n..b"},
        {"dot at a block start after a break", {"a\r\n", ".b"}, "a\r\n..b"},
        {"dot after a split CR LF", {"a\r", "\n.b"}, "a\r\n..b"},
        {"lone dot line", {"x\n.\nRSET\n"}, "x\r\n..\r\nRSET\r\n"},
        {"dot inside a line", {"a.b", ".c"}, "a.b.c"},
        {"empty lines", {"\n\n"}, "\r\n\r\n"},
    };
    for (const NormaliseCase& c : cases)
        EXPECT_EQ(smtpData(c.blocks), c.expected) << c.name;
}

TEST(LineBreakNormaliser, ToLfForTheMailProgram)
{
    // All three kinds of break, CR LF, bare CR and bare LF, become one LF. The line ".b" keeps its
    // single dot, since doubling belongs to the SMTP dialogue.
    LineBreakNormaliser normaliser(QByteArrayLiteral("\n"), false);
    EXPECT_EQ(normaliser.convert("a\r\n.b\rc\n"), QByteArray("a\n.b\nc\n"));
}

TEST(MailingList, SplitsAndFormsEveryEntry)
{
    // Commas and line breaks both separate entries, and the empty pieces between them are dropped.
    // Blanks are kept at this stage: " b@x" still has its leading space, which the address forms
    // below remove.
    EXPECT_EQ(MailingList::entries(QStringLiteral("a@x, b@x\r\n\r\nPlant Manager <pm@x>,\n")),
              (QStringList{QStringLiteral("a@x"), QStringLiteral(" b@x"), QStringLiteral("Plant Manager <pm@x>")}));
    EXPECT_TRUE(MailingList::entries(QStringLiteral(",\r\n,")).isEmpty());

    // One entry has two forms: the header form keeps the display name, the envelope form holds
    // just the bracketed address for the server.
    struct Case {
        const char* entry;
        const char* header;
        const char* envelope;
    };
    // An entry without brackets gets them, and a missing closing bracket is added. Line breaks
    // inside an entry are removed, so "a@x\r\nRCPT TO:<evil@y>" stays on one line and cannot
    // become a second SMTP command; its envelope form is what stands between the brackets,
    // "<evil@y>".
    const Case cases[] = {
        {"a@x", "<a@x>", "<a@x>"},
        {" b@x", "<b@x>", "<b@x>"},
        {"Plant Manager <pm@x>", "Plant Manager <pm@x>", "<pm@x>"},
        {"Name < pm@x >", "Name < pm@x >", "<pm@x>"},
        {"Name <pm@x", "Name <pm@x>", "<pm@x>"},
        {"", "<>", "<>"},
        {"a@x\r\nRCPT TO:<evil@y>", "a@xRCPT TO:<evil@y>", "<evil@y>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MailingList::bracketAddress(QString::fromLatin1(c.entry)), QString::fromLatin1(c.header)) << c.entry;
        EXPECT_EQ(MailingList::envelopeAddress(QString::fromLatin1(c.entry)), QString::fromLatin1(c.envelope)) << c.entry;
    }
}

TEST(SmtpClient, ReplyCodeReadsWholeReplies)
{
    // A code counts when exactly three digits are followed by a space or the line end. A hyphen
    // announces more lines, so "220-" alone is an unfinished reply and gives -1, the same value as
    // for malformed or empty text.
    const std::pair<const char*, int> cases[] = {
        {"250 OK\r\n", 250},
        {"250\r\n", 250},
        {"220-first line\r\n220 second line\r\n", 220},
        {"220-only a continuation\r\n", -1},
        {"25x nonsense\r\n", -1},
        {"2500 too long\r\n", -1},
        {"", -1},
    };
    for (const auto& [reply, code] : cases)
        EXPECT_EQ(SmtpClient::ReplyCode(reply), code) << reply;
}

TEST(ServerAddress, TakesAnOptionalPort)
{
    struct Case {
        const char* text;
        const char* host;
        int port;
        bool valid;
    };
    // The second argument of parse(), 25 here, is the port when the text names none. Blanks around
    // the text are ignored. The limits are probed from outside: 0 and 65536 are refused, while 1
    // is accepted.
    const Case cases[] = {
        {"mail.example", "mail.example", 25, true},
        {"127.0.0.1:2525", "127.0.0.1", 2525, true},
        {" host:1 ", "host", 1, true},
        {"host:0", "host", 0, false},
        {"host:65536", "host", 65536, false},
        {"host:x", "host", 0, false},
        {"", "", 25, false},
        {"user@host", "user@host", 25, false},
        {"host/path", "host/path", 25, false},
    };
    for (const Case& c : cases) {
        const ServerAddress address = ServerAddress::parse(QString::fromLatin1(c.text), 25);
        EXPECT_EQ(address.valid, c.valid) << c.text;
        // Host and port are compared for valid addresses alone, so those columns have no effect in
        // the refused rows.
        if (c.valid) {
            EXPECT_EQ(address.host, QString::fromLatin1(c.host)) << c.text;
            EXPECT_EQ(address.port, c.port) << c.text;
        }
    }
}

// Stands in for the real destinations of a composed message: it joins the pieces in memory and can
// be told to fail after a given number of writes.
class CollectingSink : public MailSink {
public:
    QByteArray bytes;
    // Number of writes still accepted. The default of -1 moves away from zero with every write, so
    // it means no refusal.
    int refuseAfter = -1;
    bool write(const QByteArray& piece) override
    {
        // The test comes before the countdown. With refuseAfter = 1 the first write is taken and
        // lowers it to 0, the second is refused, and it stays at 0, so later writes are refused
        // too.
        if (refuseAfter == 0)
            return false;
        --refuseAfter;
        bytes += piece;
        return true;
    }
};

MailComposer::Message sampleMessage()
{
    MailComposer::Message message;
    message.sender = QStringLiteral("pc@greenhouse.example");
    message.recipients = {QStringLiteral("Plant Manager <pm@x.example>"), QStringLiteral("b@x.example")};
    // The line break followed by a header name checks that a subject cannot add a header of its
    // own.
    message.subject = QStringLiteral("Vireloom update (smtp)\r\nBcc: evil@y");
    message.body = QStringLiteral("line\n");
    // The zone is a fixed offset of 3600 seconds, so the Date header ends in +0100 whatever the
    // time zone of the machine.
    message.date = QDateTime(QDate(2006, 3, 6), QTime(14, 30, 5), QTimeZone(3600));
    return message;
}

TEST(MailComposer, WritesOneToFieldDateAndMessageIdAndKeepsHeadersOnOneLine)
{
    CollectingSink sink;
    ASSERT_TRUE(MailComposer(sampleMessage()).compose(sink));
    const QByteArray& mail = sink.bytes;
    // The comparison stops after "Message-ID: <", where the generated part begins. The second
    // recipient sits on a folded line starting with a space, which keeps both in one To field, and
    // the subject has lost its line break, leaving "(smtp)Bcc:" as plain subject text.
    EXPECT_TRUE(mail.startsWith("From: <pc@greenhouse.example>\r\n"
                                "To: Plant Manager <pm@x.example>,\r\n <b@x.example>\r\n"
                                "Subject: Vireloom update (smtp)Bcc: evil@y\r\n"
                                "Date: Mon, 06 Mar 2006 14:30:05 +0100\r\n"
                                "Message-ID: <"))
        << mail.constData();
    EXPECT_EQ(mail.count("To:"), 1);
    // The Message-ID ends in the domain of the sender address. The body's own LF passes through
    // the composer unchanged, so "line\n" is followed by a CR LF; converting breaks is the work of
    // LineBreakNormaliser.
    EXPECT_TRUE(mail.contains("@greenhouse.example>\r\nMIME-Version: 1.0\r\n"
                              "Content-Type: multipart/mixed;\r\n boundary = \"pts\"\r\nX-Priority: 3\r\n\r\n"
                              "This is a multi-part message in MIME format.\r\n\r\n--pts\r\n"
                              "Content-Type: text/plain; charset:us-ascii\r\n\r\nline\n\r\n"));
    EXPECT_TRUE(mail.endsWith("\r\n--pts--\r\n"));
    EXPECT_FALSE(mail.contains("Content-Disposition"));
}

TEST(MailComposer, AttachesTheFileInBase64LinesAndLeavesOutAMissingOne)
{
    QTemporaryDir dir;
    MailComposer::Message message = sampleMessage();
    // The file does not exist yet. The same message is composed once without it and again after it
    // has been written.
    message.attachmentPath = dir.filePath(QStringLiteral("VireloomLog_March_06_2006.txt"));
    CollectingSink withoutFile;
    // A missing attachment is no failure: compose() still returns true and leaves the part out.
    ASSERT_TRUE(MailComposer(message).compose(withoutFile));
    EXPECT_FALSE(withoutFile.bytes.contains("Content-Disposition"));

    QFile file(message.attachmentPath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    QByteArray content(200000, 'x');
    // One different byte among equal ones shows whether the content keeps its order as well as its
    // length.
    content[65493] = '.';
    file.write(content);
    file.close();
    CollectingSink sink;
    ASSERT_TRUE(MailComposer(message).compose(sink));
    const qsizetype start = sink.bytes.indexOf("filename = \"VireloomLog_March_06_2006.txt\"\r\n\r\n");
    // Stops here when the header is absent, because the position is used as a start for the
    // searches below.
    ASSERT_GE(start, 0);
    EXPECT_TRUE(sink.bytes.contains(" name = \"name_field\"\r\nContent-Transfer-Encoding: base64\r\n"));
    // Searching from the file name finds the blank line that ends the part's headers; adding 4
    // skips its two CR LF pairs. The encoded text then runs up to the closing boundary.
    const qsizetype body = sink.bytes.indexOf("\r\n\r\n", start) + 4;
    const QByteArray encoded = sink.bytes.mid(body, sink.bytes.indexOf("\r\n--pts--", body) - body);
    // Splitting at LF leaves the CR on the line, so 77 allows 76 base64 characters and one CR.
    for (const QByteArray& line : encoded.split('\n'))
        EXPECT_LE(line.size(), 77);
    // Qt's default decoding skips characters outside the base64 alphabet, so the line breaks need
    // no removal first.
    EXPECT_EQ(QByteArray::fromBase64(encoded), content);
}

TEST(MailComposer, StopsWhenTheSinkRefuses)
{
    CollectingSink sink;
    // The first piece is accepted and the second refused, so the failure comes in the middle of
    // the message and must still reach the caller of compose().
    sink.refuseAfter = 1;
    EXPECT_FALSE(MailComposer(sampleMessage()).compose(sink));
}

} // namespace
