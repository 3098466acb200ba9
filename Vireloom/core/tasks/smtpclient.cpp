/*
 * Delivers one message over a non-blocking socket by strict command and reply steps. Connect()
 * must succeed before SendMail(), which sends the envelope, streams the composer's output through
 * SocketSink and waits for the final acceptance. Sending and receiving both go through waitFor(),
 * which watches the stop flag and a deadline. Bytes received beyond the current line stay in
 * m_received for the next read. A failed step goes through fail(), which stores the error text and
 * closes the socket, so a new attempt starts with Connect() again.
 */
#include "smtpclient.h"

#include "linebreaknormaliser.h"
#include "mailcomposer.h"
#include "mailinglist.h"
#include "mailsink.h"
#include "serveraddress.h"

#include <QHostInfo>
#include <QRegularExpression>

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vireloom {

using Clock = std::chrono::steady_clock;

namespace {
constexpr int PollStepMs = 100;
constexpr qsizetype MaxReplyLine = 4096;
} // namespace

/// Passes the message through CR LF normalisation and dot-stuffing to the socket.
class SmtpClient::SocketSink : public MailSink {
public:
    // The same normaliser serves the whole message, so a sink must not be reused for a second one.
    explicit SocketSink(SmtpClient& client)
        : m_client(client)
        , m_normaliser(QByteArrayLiteral("\r\n"), true)
    {
    }
    bool write(const QByteArray& bytes) override { return m_client.sendAll(m_normaliser.convert(bytes)); }
    bool finish() { return m_client.sendAll(m_normaliser.finish()); }

private:
    SmtpClient& m_client;
    LineBreakNormaliser m_normaliser;
};

SmtpClient::SmtpClient(const std::atomic<bool>& stopRequested)
    : m_stopRequested(stopRequested)
{
}

SmtpClient::~SmtpClient()
{
    closeSocket();
}

int SmtpClient::ReplyCode(const QByteArray& reply)
{
    const QList<QByteArray> lines = reply.split('\n');
    // Searches from the end, because the last line that is not empty decides. "220-a\r\n220 b\r\n"
    // splits into three parts; the empty one is skipped and "220 b" gives 220. If the deciding
    // line is still a "220-" line, the result is -1.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        QByteArray line = *it;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.isEmpty())
            continue;
        static const QRegularExpression finalLine(QStringLiteral("^([0-9]{3})( .*)?$"));
        const QRegularExpressionMatch match = finalLine.match(QString::fromLatin1(line));
        return match.hasMatch() ? match.captured(1).toInt() : -1;
    }
    return -1;
}

// Returns 0 so that callers can report and leave in one statement. The text outlives the socket
// and stays readable through lastError().
int SmtpClient::fail(const char* text)
{
    m_lastError = QString::fromLatin1(text);
    closeSocket();
    return 0;
}

void SmtpClient::closeSocket()
{
    if (m_socket >= 0)
        ::close(m_socket);
    m_socket = -1;
    // Bytes left over from this connection must not be taken for the greeting of the next one.
    m_received.clear();
}

bool SmtpClient::openSocket(const QString& host, int port)
{
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const QByteArray portText = QByteArray::number(port);
    if (::getaddrinfo(host.toLatin1().constData(), portText.constData(), &hints, &found) != 0 || !found)
        return false;
    // Relies on m_socket being -1 on entry, which Connect() ensures by closing first; with an open
    // socket the loop would not run. A candidate that fails at once is closed, which resets
    // m_socket and lets the next one be tried.
    for (addrinfo* candidate = found; candidate && m_socket < 0; candidate = candidate->ai_next) {
        m_socket = ::socket(candidate->ai_family, candidate->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC,
                            candidate->ai_protocol);
        if (m_socket < 0)
            continue;
        // Non-blocking: the greeting's time-out also bounds the connect.
        if (::connect(m_socket, candidate->ai_addr, candidate->ai_addrlen) != 0 && errno != EINPROGRESS)
            closeSocket();
    }
    ::freeaddrinfo(found);
    return m_socket >= 0;
}

int SmtpClient::Connect(const QString& server)
{
    closeSocket();
    m_serverName = server;
    const ServerAddress address = ServerAddress::parse(server, DefaultPort);
    QByteArray greeting;
    const std::optional<QString> host = address.valid ? address.connectHost() : std::nullopt;
    // The order matters: each test needs the one before it, and a bad address stops the chain
    // before a socket is opened. All failures end in the same error text.
    if (host && openSocket(*host, address.port) && readReply(greeting) && ReplyCode(greeting) == 220) {
        m_lastError = QStringLiteral("OK");
        return 1;
    }
    return fail("SMTP server is not greeting...");
}

bool SmtpClient::waitFor(short events, Clock::time_point deadline)
{
    // The stop flag is looked at before each step, so a stop is noticed within about 100 ms. With
    // 250 ms left the steps are 100, 100 and 50 ms.
    while (!m_stopRequested.load()) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return false;
        pollfd request{m_socket, events, 0};
        const int ready = ::poll(&request, 1, static_cast<int>(std::min<long long>(left, PollStepMs)));
        // A hang-up or error counts as ready, so that the caller's next send or recv meets the
        // real failure instead of waiting for the deadline.
        if (ready > 0)
            return (request.revents & events) != 0 || (request.revents & (POLLHUP | POLLERR)) != 0;
        if (ready < 0 && errno != EINTR)
            return false;
    }
    return false;
}

bool SmtpClient::sendAll(const QByteArray& bytes)
{
    if (m_socket < 0)
        return false;
    // One deadline covers the whole buffer, however many partial sends it takes.
    const Clock::time_point deadline = Clock::now() + m_timeout;
    qsizetype sent = 0;
    while (sent < bytes.size()) {
        // MSG_NOSIGNAL turns a connection closed by the server into an error return instead of a
        // SIGPIPE, which would end the process by default. ENOTCONN is waited out below because
        // the connect may still be under way.
        const ssize_t n = ::send(m_socket, bytes.constData() + sent, static_cast<size_t>(bytes.size() - sent), MSG_NOSIGNAL);
        if (n > 0) {
            sent += n;
        } else if (n < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR || errno == ENOTCONN)) {
            if (!waitFor(POLLOUT, deadline))
                return false;
        } else {
            return false;
        }
    }
    return true;
}

bool SmtpClient::readLine(QByteArray& line, Clock::time_point deadline)
{
    while (true) {
        // A single recv can bring several lines; only the first is taken and the rest stays
        // buffered for the next call.
        const qsizetype end = m_received.indexOf("\r\n");
        if (end >= 0) {
            line = m_received.left(end);
            m_received.remove(0, end + 2);
            return true;
        }
        // Checked only while no complete line is buffered. At most 4096 bytes pass the test and
        // one recv adds up to 1024, so the buffer stays within 5120 bytes.
        if (m_received.size() > MaxReplyLine || !waitFor(POLLIN, deadline))
            return false;
        char buffer[1024];
        const ssize_t n = ::recv(m_socket, buffer, sizeof buffer, 0);
        if (n == 0 || (n < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR && errno != ENOTCONN))
            return false;
        if (n > 0)
            m_received.append(buffer, n);
    }
}

bool SmtpClient::readReply(QByteArray& reply)
{
    // A reply may come in several segments and several lines ("250-..." then "250 ...").
    reply.clear();
    const Clock::time_point deadline = Clock::now() + m_timeout;
    QByteArray line;
    while (m_socket >= 0 && readLine(line, deadline)) {
        reply += line + "\r\n";
        // Only a hyphen in the fourth place announces another line: "250-SIZE" goes on, while "250
        // OK" and a bare "250" end the reply. The deadline is shared by all lines of the reply.
        if (line.size() < 4 || line.at(3) != '-')
            return true;
    }
    return false;
}

int SmtpClient::Command(const QByteArray& command)
{
    QByteArray reply;
    // A failed send, a missing reply and a reply without a readable code all give -1, which
    // matches no expected code.
    if (!sendAll(command) || !readReply(reply))
        return -1;
    return ReplyCode(reply);
}

bool SmtpClient::expect(const QByteArray& command, int code, const char* failureText)
{
    const int reply = Command(command);
    // 251 means that the server will forward for a recipient who is not local, so it counts as
    // accepted.
    if (reply == code || (code == 250 && reply == 251))
        return true;
    fail(failureText);
    return false;
}

QByteArray SmtpClient::heloName() const
{
    // HELO carries the client's own name; a host name that is not a plain domain gives the address literal.
    static const QRegularExpression domain(QStringLiteral("^[A-Za-z0-9]([A-Za-z0-9.-]*[A-Za-z0-9])?$"));
    const QString host = QHostInfo::localHostName();
    if (domain.match(host).hasMatch())
        return host.toLatin1();
    sockaddr_storage local{};
    socklen_t length = sizeof local;
    char text[INET6_ADDRSTRLEN] = "127.0.0.1";
    // Needs the connected socket, whose own end supplies the address. The preset text stays when
    // the call fails or the socket is not IPv4.
    if (::getsockname(m_socket, reinterpret_cast<sockaddr*>(&local), &length) == 0 && local.ss_family == AF_INET)
        ::inet_ntop(AF_INET, &reinterpret_cast<sockaddr_in*>(&local)->sin_addr, text, sizeof text);
    return "[" + QByteArray(text) + "]";
}

int SmtpClient::SendMail(const QString& sender, const QStringList& recipients, const MailComposer& message)
{
    if (!expect("HELO " + heloName() + "\r\n", 250, "Bad SMTP field : HELO"))
        return 0;
    // The envelope carries bare addresses only; display names stay in the header.
    if (!expect("MAIL FROM:" + MailingList::envelopeAddress(sender).toLatin1() + "\r\n", 250,
                "Bad SMTP field : MAIL FROM"))
        return 0;
    // One refused recipient ends the dialogue before DATA, so the message then goes to none of
    // them.
    for (const QString& recipient : recipients) {
        if (!expect("RCPT TO:" + MailingList::envelopeAddress(recipient).toLatin1() + "\r\n", 250,
                    "Bad SMTP field : RCPT TO"))
            return 0;
    }
    if (!expect(QByteArrayLiteral("DATA\r\n"), 354, "Bad SMTP field : DATA"))
        return 0;
    SocketSink sink(*this);
    // finish() has to send what the normaliser still holds before the final dot goes out.
    if (!message.compose(sink) || !sink.finish())
        return fail("Bad SMTP field : DATA");
    // Only the server's 250 after the final dot means it took the message.
    if (!expect(QByteArrayLiteral("\r\n.\r\n"), 250, "Bad SMTP field : end of data"))
        return 0;
    // The result is ignored: the message is already accepted, and a lost QUIT must not turn that
    // into a failure.
    sendAll(QByteArrayLiteral("QUIT\r\n"));
    m_lastError = QStringLiteral("OK");
    closeSocket();
    return 1;
}

} // namespace vireloom
