#pragma once

#include <QString>

namespace vireloom {

/// The e-mail settings one message is sent with (a copy, so a dialog's OK cannot change it midway).
struct MailSettings {
    bool useMailProgram = false; ///< "Use MAPI": hand the message to the local mail program
    bool attachLogFile = false;
    QString mailingList;
    QString server;
    QString sender;
    QString mailProgram = QStringLiteral("/usr/sbin/sendmail");
};

} // namespace vireloom
