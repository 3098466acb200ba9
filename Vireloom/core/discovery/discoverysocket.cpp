/*
 * Receives UDP datagrams in a way another thread can interrupt. The constructor opens the socket
 * and a wake pipe, and bind must succeed before receive will wait at all. receive polls both
 * descriptors through waitReadable, and close raises a flag and writes to the pipe to end that
 * wait for good.
 */
#include "discoverysocket.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vireloom {

DiscoverySocket::DiscoverySocket()
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    int wake[2];
    if (::pipe2(wake, O_CLOEXEC | O_NONBLOCK) == 0) {
        m_wakeRead = wake[0];
        m_wakeWrite = wake[1];
    }
}

DiscoverySocket::~DiscoverySocket()
{
    for (int fd : {m_socket, m_wakeRead, m_wakeWrite})
        if (fd >= 0)
            ::close(fd);
}

bool DiscoverySocket::enableAddressReuse()
{
    const int on = 1;
    return m_socket >= 0 && ::setsockopt(m_socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on) == 0;
}

bool DiscoverySocket::bind(uint32_t address, uint16_t port)
{
    sockaddr_in local{};
    local.sin_family = AF_INET;
    local.sin_port = htons(port);
    local.sin_addr.s_addr = htonl(address);
    m_bound = m_socket >= 0 && ::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
    return m_bound;
}

std::optional<DiscoverySocket::Datagram> DiscoverySocket::receive()
{
    if (!m_bound || m_wakeRead < 0)
        return std::nullopt;
    // One byte more than a reply may hold, and MSG_TRUNC for the true length: an oversize datagram is seen as such.
    char buffer[kMaxDatagram + 1];
    while (waitReadable()) {
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        // MSG_DONTWAIT keeps the thread from blocking here, where the wake pipe is not watched.
        const ssize_t length = ::recvfrom(m_socket, buffer, sizeof buffer, MSG_TRUNC | MSG_DONTWAIT,
                                          reinterpret_cast<sockaddr*>(&from), &fromLength);
        if (length < 0) {
            // Poll can report a datagram that is gone by the time it is read; that and an
            // interrupted call go back to waiting.
            if (errno == EAGAIN || errno == EINTR)
                continue;
            return std::nullopt;
        }
        Datagram datagram;
        // The length is the true one: a datagram of 5000 bytes gives 5000 here and is marked
        // oversize, while the copy below stops at 2048.
        datagram.oversize = static_cast<size_t>(length) > kMaxDatagram;
        datagram.bytes.assign(buffer, std::min(static_cast<size_t>(length), kMaxDatagram));
        datagram.sender = ntohl(from.sin_addr.s_addr);
        return datagram;
    }
    return std::nullopt;
}

bool DiscoverySocket::waitReadable()
{
    pollfd watched[2] = {{m_socket, POLLIN, 0}, {m_wakeRead, POLLIN, 0}};
    for (;;) {
        if (m_closed.load())
            return false;
        const int ready = ::poll(watched, 2, -1);
        if (ready < 0 && errno == EINTR)
            continue;
        // The wake byte is never read, so the pipe stays readable and later waits end at once too.
        if (ready < 0 || watched[1].revents != 0 || m_closed.load())
            return false;
        if (watched[0].revents & (POLLERR | POLLNVAL))
            return false;
        if (watched[0].revents & POLLIN)
            return true;
    }
}

void DiscoverySocket::close()
{
    // The descriptors stay open until the destructor, so a receive still running on another thread
    // can't touch a reused number.
    m_closed.store(true);
    if (m_wakeWrite >= 0) {
        const char wake = 1;
        [[maybe_unused]] const ssize_t written = ::write(m_wakeWrite, &wake, 1);
    }
}

} // namespace vireloom
