/*
 * Splits the mailing-list text into entries and turns an entry into the form needed by a header,
 * the SMTP envelope or a command line. Each of these forms first loses its CR and LF, so an entry
 * cannot break out of its line.
 */
#include "mailinglist.h"

#include <QRegularExpression>

namespace vireloom {

namespace {
bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n';
}

QString trimBlanksFront(QString text)
{
    qsizetype i = 0;
    while (i < text.size() && isBlank(text.at(i)))
        ++i;
    return text.mid(i);
}

QString trimBlanksBack(QString text)
{
    qsizetype n = text.size();
    while (n > 0 && isBlank(text.at(n - 1)))
        --n;
    return text.left(n);
}
} // namespace

QStringList MailingList::entries(const QString& list)
{
    // Blanks around an entry are kept here ("a, b" gives "a" and " b"); the address forms trim
    // them.
    static const QRegularExpression separators(QStringLiteral("[,\r\n]+"));
    return list.split(separators, Qt::SkipEmptyParts);
}

QString MailingList::headerValue(const QString& text)
{
    QString value = text;
    value.remove(u'\r');
    value.remove(u'\n');
    return value;
}

QString MailingList::bracketAddress(const QString& entry)
{
    QString address = headerValue(entry);
    if (!address.contains(u'<'))
        address = u'<' + trimBlanksFront(address);
    // Each bracket is added on its own: "Name <addr" only gains the closing one.
    if (!address.contains(u'>'))
        address = trimBlanksBack(address) + u'>';
    return address;
}

QString MailingList::bareAddress(const QString& entry)
{
    const QString value = headerValue(entry);
    const qsizetype open = value.indexOf(u'<');
    if (open < 0)
        return value.trimmed();
    const qsizetype close = value.indexOf(u'>', open + 1);
    // For "Name <addr>" open is 5 and close 10, so 4 characters are taken; without ">" the length
    // -1 takes the rest.
    return value.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
}

QString MailingList::envelopeAddress(const QString& entry)
{
    return u'<' + bareAddress(entry) + u'>';
}

} // namespace vireloom
