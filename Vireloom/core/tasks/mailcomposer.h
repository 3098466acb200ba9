#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace vireloom {

class MailSink;

/// Writes one MIME message (text part plus an optional attached file) with CR LF line ends.
class MailComposer {
public:
    struct Message {
        QString sender;
        QStringList recipients; ///< mailing-list entries as written
        QString subject;
        QString body;
        QString attachmentPath; ///< empty: none; a file that does not open is left out
        QDateTime date;
        bool emptyFromAllowed = true; ///< false: no From line for an empty sender (the mail program adds one)
    };

    explicit MailComposer(Message message);

    /// \brief Writes the whole message; false as soon as the sink refuses a piece.
    bool compose(MailSink& sink) const;
    /// \brief The RFC 5322 date with English names, e.g. "Mon, 06 Mar 2006 14:30:00 +0100".
    static QByteArray rfc5322Date(const QDateTime& date);

private:
    QByteArray headers() const;
    QByteArray messageId() const;
    bool writeAttachment(MailSink& sink) const;

    Message m_message;
};

} // namespace vireloom
