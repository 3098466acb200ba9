#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <atomic>
#include <chrono>

namespace vireloom {

class MailComposer;

/// The program's own SMTP client: plain TCP, HELO, one message per connection. Every wait polls
/// in 100 ms steps and ends early when the e-mail thread is asked to stop.
class SmtpClient {
public:
    static constexpr int DefaultPort = 25;

    explicit SmtpClient(const std::atomic<bool>& stopRequested);
    ~SmtpClient();
    SmtpClient(const SmtpClient&) = delete;
    SmtpClient& operator=(const SmtpClient&) = delete;

    /// \brief Connects to "host" or "host:port"; 1 when the server greeted with 220, else 0.
    int Connect(const QString& server);
    /// \brief Runs the dialogue for one composed message; 1 when the server accepted it.
    int SendMail(const QString& sender, const QStringList& recipients, const MailComposer& message);
    /// \brief Sends a command and reads the whole reply; the reply code, or -1 when none came.
    int Command(const QByteArray& command);
    QString lastError() const { return m_lastError; }
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

    /// \brief The code of a whole reply ("250 OK", "250", the last line of "220-a\r\n220 b"), or -1.
    static int ReplyCode(const QByteArray& reply);

private:
    class SocketSink;

    bool openSocket(const QString& host, int port);
    bool sendAll(const QByteArray& bytes);
    bool readReply(QByteArray& reply);
    bool readLine(QByteArray& line, std::chrono::steady_clock::time_point deadline);
    bool waitFor(short events, std::chrono::steady_clock::time_point deadline);
    bool expect(const QByteArray& command, int code, const char* failureText);
    QByteArray heloName() const;
    void closeSocket();
    int fail(const char* text);

    const std::atomic<bool>& m_stopRequested;
    std::chrono::milliseconds m_timeout{10000};
    QString m_serverName;
    QString m_lastError;
    QByteArray m_received;
    int m_socket = -1;
};

} // namespace vireloom
