/*
 * Sends a burst of identical UDP datagrams over one connected loopback socket, then counts the
 * datagrams that come back; the constructor opens the socket, each burst reuses it and the
 * destructor closes it.
 */
#include "burstclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kQuietMs = 500;

} // namespace

BurstClient::BurstClient(const std::string &address)
{
    const size_t colon = address.find(':');
    sockaddr_in peer{};
    peer.sin_family = AF_INET;
    peer.sin_port = htons(static_cast<uint16_t>(std::stoi(address.substr(colon + 1))));
    inet_pton(AF_INET, address.substr(0, colon).c_str(), &peer.sin_addr);
    // Checked before the socket is opened: a throwing constructor runs no destructor, so an open
    // descriptor would leak.
    if ((ntohl(peer.sin_addr.s_addr) >> 24) != 127)
        throw std::invalid_argument("benchmarks send to loopback only");
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // A large receive buffer, so that no answer of a burst is lost before it is read.
    const int size = 4 << 20;
    ::setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
    ::connect(m_fd, reinterpret_cast<const sockaddr *>(&peer), sizeof peer);
}

BurstClient::~BurstClient()
{
    ::close(m_fd);
}

int BurstClient::burst(const std::string &datagram, int count)
{
    for (int i = 0; i < count; ++i)
        ::send(m_fd, datagram.data(), datagram.size(), 0);
    char buffer[4096];
    int answers = 0;
    pollfd fd{m_fd, POLLIN, 0};
    // The quiet limit restarts with each answer, so 62 answers to 64 requests cost one last 500 ms
    // wait and return 62.
    while (answers < count && ::poll(&fd, 1, kQuietMs) > 0) {
        if (::recv(m_fd, buffer, sizeof buffer, 0) >= 0)
            ++answers;
    }
    return answers;
}
