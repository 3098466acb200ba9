#pragma once

#include "core/settings/mailsettings.h"
#include "sendmailhandoff.h"
#include "smtpclient.h"

#include <QString>

#include <atomic>

namespace vireloom {

class DataLogPathSource;
class EventLogSink;
class NetworkStatusSource;

/// Composes and sends the e-mail of the PC tasks, over SMTP or through the local mail program.
class EmailSender {
public:
    EmailSender(NetworkStatusSource& network, DataLogPathSource& dataLog, EventLogSink& eventLog,
                const std::atomic<bool>& stopRequested);

    /// \brief Sends one message by the way the settings choose; 1 when handed over, else 0 and the error text.
    int SendEmail(const MailSettings& settings, QString& error);
    int SendEmailSmtp(const MailSettings& settings, QString& error);
    int SendEmailMapi(const MailSettings& settings, QString& error);

    SmtpClient& smtpClient() { return m_smtp; }
    SendmailHandOff& mailProgram() { return m_mailProgram; }

    /// \brief The subject for the given alarm and controller counts.
    static QString subject(int alarmed, int total, bool viaMailProgram);

private:
    NetworkStatusSource& m_network;
    DataLogPathSource& m_dataLog;
    EventLogSink& m_eventLog;
    SmtpClient m_smtp;
    SendmailHandOff m_mailProgram;
};

} // namespace vireloom
