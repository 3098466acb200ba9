/*
 * Sends the status e-mail by one of two routes, SMTP or a local mail program. Both fill a
 * MailComposer::Message from the network status, the mailing list and, when asked, the data-log
 * file, then pass the composer to the transport, which has it write the text. Each route returns 1
 * or 0 itself or passes on its transport's result, with the reason for a failure in the error
 * text.
 */
#include "emailsender.h"

#include "datalogpathsource.h"
#include "eventlogsink.h"
#include "mailcomposer.h"
#include "mailinglist.h"
#include "networkstatussource.h"

#include <QDateTime>
#include <QFile>

namespace vireloom {

// The three sources are held as references, so they must outlive the sender; both transports get
// the same stop flag.
EmailSender::EmailSender(NetworkStatusSource& network, DataLogPathSource& dataLog, EventLogSink& eventLog,
                         const std::atomic<bool>& stopRequested)
    : m_network(network)
    , m_dataLog(dataLog)
    , m_eventLog(eventLog)
    , m_smtp(stopRequested)
    , m_mailProgram(stopRequested)
{
}

QString EmailSender::subject(int alarmed, int total, bool viaMailProgram)
{
    // The mail program's subject carries no counts, only whether there is an alarm.
    if (viaMailProgram)
        return alarmed > 0 ? QStringLiteral("Vireloom *** ALARM *** (smtp)") : QStringLiteral("Vireloom update (smtp)");
    if (alarmed > 0)
        return QStringLiteral("Vireloom (smtp).  Controllers : %1 alarmed, %2 total").arg(alarmed).arg(total);
    return QStringLiteral("Vireloom (smtp) : %1 controller(s) -- no alarm conditions").arg(total);
}

int EmailSender::SendEmail(const MailSettings& settings, QString& error)
{
    return settings.useMailProgram ? SendEmailMapi(settings, error) : SendEmailSmtp(settings, error);
}

int EmailSender::SendEmailSmtp(const MailSettings& settings, QString& error)
{
    // Connecting comes first, so an unreachable server costs no composing and does not make the
    // data logger take a new file name.
    if (!m_smtp.Connect(settings.server)) {
        error = QStringLiteral("Cannot connect to the SMTP server (%1).").arg(settings.server);
        return 0;
    }
    MailComposer::Message message;
    if (settings.attachLogFile) {
        message.attachmentPath = m_dataLog.currentDataLogFile();
        // With no current file, the logger is asked for today's name, which it then adopts as its
        // own.
        if (message.attachmentPath.isEmpty())
            message.attachmentPath = m_dataLog.takeDataLogFileName();
    }
    message.sender = settings.sender;
    message.recipients = MailingList::entries(settings.mailingList);
    message.body = m_network.statusText();
    message.subject = subject(m_network.alarmedControllerCount(), m_network.controllerCount(), false);
    message.date = QDateTime::currentDateTime();
    if (m_smtp.SendMail(settings.sender, message.recipients, MailComposer(message)))
        return 1;
    // A refused message is also written to the event log, while a failed connection is reported
    // only through the error text.
    error = QStringLiteral("E-mail error. SMTP reported: %1").arg(m_smtp.lastError());
    m_eventLog.logEvent(error);
    return 0;
}

int EmailSender::SendEmailMapi(const MailSettings& settings, QString& error)
{
    MailComposer::Message message;
    message.sender = settings.sender;
    message.emptyFromAllowed = false;
    // Cutting the list here keeps the To header and the addresses handed to the program the same.
    message.recipients = MailingList::entries(settings.mailingList).mid(0, SendmailHandOff::MaxRecipients);
    QStringList addresses;
    // The header keeps the entries as written; the program gets the addresses without display
    // names.
    for (const QString& entry : std::as_const(message.recipients))
        addresses << MailingList::bareAddress(entry);
    message.body = m_network.statusText();
    message.subject = subject(m_network.alarmedControllerCount(), m_network.controllerCount(), true);
    message.date = QDateTime::currentDateTime();
    if (settings.attachLogFile) {
        message.attachmentPath = m_dataLog.currentDataLogFile();
        // A trial open, closed again at once: an unreadable log is reported and dropped, and the
        // mail still goes out without it.
        if (!message.attachmentPath.isEmpty() && !QFile(message.attachmentPath).open(QIODevice::ReadOnly)) {
            m_eventLog.logEvent(QStringLiteral("Cannot open the log file while composing the e-mail message."));
            message.attachmentPath.clear();
        }
    }
    return m_mailProgram.Send(settings.mailProgram, addresses, MailComposer(message), error);
}

} // namespace vireloom
