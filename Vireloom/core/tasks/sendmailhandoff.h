#pragma once

#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

namespace vireloom {

class MailComposer;

/// Hands a composed message to the desktop's sendmail-compatible program (the "Use MAPI" way):
/// run without a shell as "program -i -- address...", the message on its standard input.
class SendmailHandOff {
public:
    static constexpr int MaxRecipients = 16;

    explicit SendmailHandOff(const std::atomic<bool>& stopRequested);

    /// \brief Runs the program; 1 when it took the message (exit status 0), else 0 with the error text set.
    int Send(const QString& program, const QStringList& addresses, const MailComposer& message, QString& error);
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    const std::atomic<bool>& m_stopRequested;
    std::chrono::milliseconds m_timeout{60000};
};

} // namespace vireloom
