#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// The "Mailing list" text and the forms its entries take in a message.
class MailingList {
public:
    /// \brief Splits at commas, CRs and LFs; runs of separators give no empty entries.
    static QStringList entries(const QString& list);
    /// \brief The header form: the entry without CR/LF; a text lacking "<" or ">" gets them, trimmed.
    static QString bracketAddress(const QString& entry);
    /// \brief The envelope form "<address>": only the address between the brackets, or the whole
    /// trimmed entry when it has none; never a display name.
    static QString envelopeAddress(const QString& entry);
    /// \brief The bare address, as a mail program takes it on its command line.
    static QString bareAddress(const QString& entry);
    /// \brief A header value on one line: CR and LF removed.
    static QString headerValue(const QString& text);
};

} // namespace vireloom
