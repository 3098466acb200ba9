/*
 * Runs an external mail program and streams a composed message into its standard input. Send()
 * starts the program, lets the composer write through a ProcessSink, closes the input and then
 * waits for the exit. The sink's finish() has to follow the last write, and the input has to be
 * closed before the wait. Success needs both a complete hand-over and a normal exit with status 0.
 */
#include "sendmailhandoff.h"

#include "linebreaknormaliser.h"
#include "mailcomposer.h"
#include "mailsink.h"

#include <QProcess>

namespace vireloom {

namespace {
constexpr int PollStepMs = 100;
constexpr qint64 MaxBacklog = 4 * 1024 * 1024;

/// The local mail program takes the message with the system's own line ends.
class ProcessSink : public MailSink {
public:
    explicit ProcessSink(QProcess& process)
        : m_process(process)
        , m_normaliser(QByteArrayLiteral("\n"), false)
    {
    }
    bool write(const QByteArray& bytes) override { return put(m_normaliser.convert(bytes)); }
    bool finish() { return put(m_normaliser.finish()); }

private:
    bool put(const QByteArray& bytes)
    {
        // An empty piece passes, since 0 bytes written equals its size.
        if (m_process.write(bytes) != bytes.size())
            return false;
        // Keep the pipe's backlog small: an attached day's log can be large.
        while (m_process.bytesToWrite() > MaxBacklog) {
            // A step that times out is no failure while the program still runs; the loop gives up
            // only once it has ended.
            if (!m_process.waitForBytesWritten(PollStepMs) && m_process.state() != QProcess::Running)
                return false;
        }
        return true;
    }

    QProcess& m_process;
    LineBreakNormaliser m_normaliser;
};
} // namespace

SendmailHandOff::SendmailHandOff(const std::atomic<bool>& stopRequested)
    : m_stopRequested(stopRequested)
{
}

int SendmailHandOff::Send(const QString& program, const QStringList& addresses, const MailComposer& message,
                          QString& error)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    // "--" ends the options, so no address is ever read as one.
    QStringList arguments{QStringLiteral("-i"), QStringLiteral("--")};
    arguments << addresses.mid(0, MaxRecipients);
    process.start(program, arguments, QIODevice::WriteOnly);
    if (!process.waitForStarted()) {
        error = QStringLiteral("Cannot run the mail program (%1).").arg(program);
        return 0;
    }
    ProcessSink sink(process);
    const bool written = message.compose(sink) && sink.finish();
    // Signals end of input; a program that reads to the end would otherwise keep waiting for more.
    process.closeWriteChannel();
    // The time-out counts from here, so starting the program and writing the message do not use it
    // up.
    const auto deadline = std::chrono::steady_clock::now() + m_timeout;
    while (process.state() != QProcess::NotRunning && !process.waitForFinished(PollStepMs)) {
        if (m_stopRequested.load() || std::chrono::steady_clock::now() >= deadline) {
            process.kill();
            // Waits for the killed program to end before the process object goes out of scope.
            process.waitForFinished();
            error = QStringLiteral("The mail program did not finish in time (%1).").arg(program);
            return 0;
        }
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        error = QStringLiteral("The mail program ended with status %1.").arg(process.exitCode());
        return 0;
    }
    // Tested after the exit status, so the program's own failure is reported first, while an
    // incomplete message counts as failed even with status 0.
    if (!written) {
        error = QStringLiteral("Cannot pass the message to the mail program (%1).").arg(program);
        return 0;
    }
    return 1;
}

} // namespace vireloom
