/*
 * Starts a Python peer and blocks until it has printed its port, so a test can connect as soon as
 * the constructor returns. Failure leaves the port at 0 and an error text with the output so far;
 * the destructor ends the process.
 */
#include "peerprocess.h"

#include <QDeadlineTimer>

namespace vireloom::test {

PeerProcess::PeerProcess(const QString& script, const QStringList& arguments)
{
    // Debian's Python packages belong to the system interpreter, whatever comes first on PATH.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_process.start(QStringLiteral("/usr/bin/python3"), QStringList{script} + arguments);
    QDeadlineTimer deadline(15000);
    QByteArray output;
    while (!deadline.hasExpired() && m_process.state() != QProcess::NotRunning) {
        m_process.waitForReadyRead(100);
        // Collected across reads, since the line may arrive in pieces; it counts only once its
        // newline is there. "PORT 40213\n" has the newline at 10, so 10 - 0 - 5 = 5 characters are
        // taken from position 5.
        output += m_process.readAllStandardOutput();
        const qsizetype at = output.indexOf("PORT ");
        if (at >= 0 && output.indexOf('\n', at) > at) {
            m_port = output.mid(at + 5, output.indexOf('\n', at) - at - 5).trimmed().toInt();
            return;
        }
    }
    m_error = QStringLiteral("test peer %1 did not start: %2").arg(script, QString::fromLocal8Bit(output));
}

PeerProcess::~PeerProcess()
{
    m_process.terminate();
    // A peer that ignores the polite request for 3 seconds is killed.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

} // namespace vireloom::test
