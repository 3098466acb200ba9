#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

namespace vireloom::test {

/// A test peer written in Python, started on a loopback port that it prints as "PORT <n>".
class PeerProcess {
public:
    PeerProcess(const QString& script, const QStringList& arguments);
    ~PeerProcess();
    PeerProcess(const PeerProcess&) = delete;
    PeerProcess& operator=(const PeerProcess&) = delete;

    /// \brief The port, or 0 when the peer did not start (see error()).
    int port() const { return m_port; }
    QString error() const { return m_error; }

private:
    QProcess m_process;
    int m_port = 0;
    QString m_error;
};

} // namespace vireloom::test
