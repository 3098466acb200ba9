#pragma once

#include <QString>

namespace vireloom {

/// The e-mail settings ("E-mail" of the settings file); a message is sent with a copy of them, so a
/// dialog's OK cannot change them midway.
struct MailSettings {
    bool useMailProgram = false; ///< "Use MAPI": hand the message to the local mail program
    bool attachLogFile = false;
    QString mailingList;
    QString server;
    QString sender;
    QString mailProgram = QStringLiteral("/usr/sbin/sendmail");

    bool operator==(const MailSettings&) const = default;
};

} // namespace vireloom
