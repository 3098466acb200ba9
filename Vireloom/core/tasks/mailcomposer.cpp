/*
 * Builds a multipart MIME message and writes it piece by piece to a MailSink: headers, text part,
 * attachment, closing boundary. The body goes out as it is when it fits plain SMTP and as
 * quoted-printable otherwise, while the attached file is read in blocks and sent as base64, so a
 * large log is never held in memory whole. Values placed in headers pass through MailingList,
 * which strips line breaks.
 */
#include "mailcomposer.h"

#include "linebreaknormaliser.h"
#include "mailinglist.h"
#include "mailsink.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <utility>

namespace vireloom {

namespace {
// 57 input bytes give one 76-character base64 line; a block of whole lines stays under 64 KB.
constexpr qint64 Base64LineInput = 57;
// 57 * 1149 = 65493 bytes. The size must stay a multiple of 57, otherwise each block would end in
// a short, possibly padded line in the middle of the attachment.
constexpr qint64 AttachmentBlock = Base64LineInput * 1149;

QByteArray header(const char* name, const QString& value)
{
    // Removing CR and LF keeps a value from ending its line and starting another header.
    return QByteArray(name) + MailingList::headerValue(value).toLatin1() + "\r\n";
}

// True for a byte outside 7-bit ASCII or a line over 998 bytes: 998 still passes, 999 does not. CR
// and LF both restart the count.
bool needsEncoding(const QByteArray& text)
{
    qsizetype lineLength = 0;
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
        lineLength = (c == '\n' || c == '\r') ? 0 : lineLength + 1;
        if (lineLength > 998)
            return true;
    }
    return false;
}

// Quoted-printable (RFC 2045): plain SMTP carries 7-bit lines of at most 998 octets.
QByteArray quotedPrintable(const QByteArray& text)
{
    QByteArray out;
    for (const QByteArray& line : LineBreakNormaliser::toCrLf(text).split('\n')) {
        // After the split at LF each line but the last still carries its CR, which is taken off
        // here and written again below.
        const QByteArray bare = line.endsWith('\r') ? line.left(line.size() - 1) : line;
        qsizetype column = 0;
        for (qsizetype i = 0; i < bare.size(); ++i) {
            const auto c = static_cast<unsigned char>(bare[i]);
            const bool last = i == bare.size() - 1;
            // "=" introduces an escape, so it becomes "=3D" itself. A space or tab at the end of a
            // line is escaped too, because mail systems may strip trailing blanks.
            const bool plain = (c >= 33 && c <= 126 && c != '=') || ((c == ' ' || c == '\t') && !last);
            const QByteArray piece = plain ? QByteArray(1, static_cast<char>(c)) : "=" + QByteArray::number(c, 16).rightJustified(2, '0').toUpper();
            // Stopping at 75 leaves room for the "=" of the soft break, which makes the limit of
            // 76. A piece is added whole, so an escape such as "=E9" is never split.
            if (column + piece.size() > 75) {
                out += "=\r\n";
                column = 0;
            }
            out += piece;
            column += piece.size();
        }
        out += "\r\n";
    }
    // The loop ends every line with a break, including the last; this removes the one the text did
    // not have.
    out.chop(2);
    return out;
}

QByteArray base64Lines(const QByteArray& block)
{
    QByteArray out;
    for (qsizetype i = 0; i < block.size(); i += Base64LineInput)
        out += block.mid(i, Base64LineInput).toBase64() + "\r\n";
    return out;
}
} // namespace

MailComposer::MailComposer(Message message)
    : m_message(std::move(message))
{
}

QByteArray MailComposer::rfc5322Date(const QDateTime& date)
{
    static const char* const days[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char* const months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                         "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const QDate day = date.date();
    const QTime time = date.time();
    // Offset in minutes, turned into the digits hhmm below: -210 gives 210 / 60 * 100 + 210 % 60 =
    // 330, written "-0330".
    const int offset = date.offsetFromUtc() / 60;
    const int absOffset = offset < 0 ? -offset : offset;
    return QStringLiteral("%1, %2 %3 %4 %5 %6%7")
        .arg(QLatin1String(days[day.dayOfWeek() - 1]))
        .arg(day.day(), 2, 10, QChar(u'0'))
        .arg(QLatin1String(months[day.month() - 1]))
        .arg(day.year())
        .arg(time.toString(QStringLiteral("HH:mm:ss")))
        .arg(QChar(offset < 0 ? u'-' : u'+'))
        .arg(absOffset / 60 * 100 + absOffset % 60, 4, 10, QChar(u'0'))
        .toLatin1();
}

QByteArray MailComposer::messageId() const
{
    // The part after the first "@" of the sender's address; a sender without one gets a fixed
    // domain, so the ID keeps its left@right form.
    QString domain = MailingList::bareAddress(m_message.sender).section(u'@', 1);
    domain.remove(u'>');
    if (domain.isEmpty())
        domain = QStringLiteral("vireloom.invalid");
    const quint64 unique = QRandomGenerator::global()->generate64();
    return "<" + QByteArray::number(m_message.date.toMSecsSinceEpoch()) + "." + QByteArray::number(unique, 16) + "@"
        + MailingList::headerValue(domain).toLatin1() + ">";
}

QByteArray MailComposer::headers() const
{
    QByteArray text;
    // The From line is dropped only when the sender is blank and the message forbids an empty one.
    if (m_message.emptyFromAllowed || !m_message.sender.trimmed().isEmpty())
        text += header("From: ", MailingList::bracketAddress(m_message.sender));
    // One To field (RFC 5322 allows no more), the entries folded one per line.
    QStringList to;
    for (const QString& entry : m_message.recipients)
        to << MailingList::bracketAddress(entry);
    if (!to.isEmpty())
        text += "To: " + to.join(QStringLiteral(",\r\n ")).toLatin1() + "\r\n";
    text += header("Subject: ", m_message.subject);
    text += "Date: " + rfc5322Date(m_message.date) + "\r\n";
    text += "Message-ID: " + messageId() + "\r\n";
    text += "MIME-Version: 1.0\r\n"
            "Content-Type: multipart/mixed;\r\n"
            " boundary = \"pts\"\r\n"
            "X-Priority: 3\r\n"
            "\r\n";
    return text;
}

bool MailComposer::compose(MailSink& sink) const
{
    // Latin-1 matches the charset named for the quoted-printable part below.
    const QByteArray body = m_message.body.toLatin1();
    QByteArray textPart = "This is a multi-part message in MIME format.\r\n\r\n"
                          "--pts\r\n";
    if (needsEncoding(body))
        textPart += "Content-Type: text/plain; charset=ISO-8859-1\r\nContent-Transfer-Encoding: quoted-printable\r\n\r\n"
            + quotedPrintable(body) + "\r\n";
    else
        textPart += "Content-Type: text/plain; charset:us-ascii\r\n\r\n" + body + "\r\n";
    // The && chain keeps the pieces in order and stops at the first refusal, so the closing
    // boundary is written only after a complete attachment.
    return sink.write(headers()) && sink.write(textPart) && writeAttachment(sink)
        && sink.write(QByteArrayLiteral("\r\n--pts--\r\n"));
}

bool MailComposer::writeAttachment(MailSink& sink) const
{
    if (m_message.attachmentPath.isEmpty())
        return true;
    QFile file(m_message.attachmentPath);
    // Still a success: the message goes out with its text part alone.
    if (!file.open(QIODevice::ReadOnly))
        return true;
    const QByteArray fileName = MailingList::headerValue(QFileInfo(m_message.attachmentPath).fileName()).toLatin1();
    // Base64: a day's data log has lines far over SMTP's 998-octet limit and may hold any byte.
    const QByteArray partHeader = "--pts\r\n"
                                  "Content-Type: text/plain; charset:us-ascii\r\n"
                                  " name = \"name_field\"\r\n"
                                  "Content-Transfer-Encoding: base64\r\n"
                                  "Content-Disposition: attachment;\r\n"
                                  " filename = \""
        + fileName + "\"\r\n\r\n";
    if (!sink.write(partHeader))
        return false;
    while (!file.atEnd()) {
        const QByteArray block = file.read(AttachmentBlock);
        // An empty read before the end of the file is a read error and fails the message, instead
        // of passing off a shortened log as complete.
        if (block.isEmpty() || !sink.write(base64Lines(block)))
            return false;
    }
    return true;
}

} // namespace vireloom
