/*
 * A blocking UDP client for the simulator tests. The constructor opens one socket on loopback, and
 * it serves both directions until the destructor closes it. exchange() is a send followed by one
 * receive.
 */
#include "simclient.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in endpointOf(const std::string &address)
{
    const size_t colon = address.find(':');
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(static_cast<uint16_t>(std::stoi(address.substr(colon + 1))));
    inet_pton(AF_INET, address.substr(0, colon).c_str(), &endpoint.sin_addr);
    // Checks the top byte in host order, so the whole 127 block passes. Text that inet_pton cannot
    // parse leaves the zeroed address and is refused here too.
    if ((ntohl(endpoint.sin_addr.s_addr) >> 24) != 127)
        throw std::invalid_argument("tests send to loopback only: " + address);
    return endpoint;
}

} // namespace

SimClient::SimClient()
{
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in local{};
    local.sin_family = AF_INET;
    // The port stays 0, so the system picks a free one; getsockname then reads it back into
    // m_port.
    local.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(m_fd, reinterpret_cast<sockaddr *>(&local), sizeof local);
    socklen_t length = sizeof local;
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&local), &length);
    m_port = ntohs(local.sin_port);
}

SimClient::~SimClient()
{
    ::close(m_fd);
}

/*! \brief Sends \a bytes as they stand to "127.x.y.z:port". */
void SimClient::send(const std::string &bytes, const std::string &address)
{
    const sockaddr_in endpoint = endpointOf(address);
    ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&endpoint), sizeof endpoint);
}

/*! \brief The next datagram, or nullopt after \a timeout. */
std::optional<std::string> SimClient::receive(std::chrono::milliseconds timeout)
{
    pollfd fd{m_fd, POLLIN, 0};
    // Covers both a timeout (0) and an error (-1).
    if (::poll(&fd, 1, static_cast<int>(timeout.count())) <= 0)
        return std::nullopt;
    // Larger than any UDP payload, so no datagram is cut off.
    std::string buffer(65536, '\0');
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t size = ::recvfrom(m_fd, buffer.data(), buffer.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
    if (size < 0)
        return std::nullopt;
    m_lastSenderPort = ntohs(from.sin_port);
    // An empty datagram gives an empty string, which differs from nullopt.
    buffer.resize(static_cast<size_t>(size));
    return buffer;
}

/*! \brief Sends \a text with its NUL, as the PC does, and returns the answer. */
std::optional<std::string> SimClient::exchange(const std::string &text, const std::string &address)
{
    // Adding the character makes the NUL part of the string's size, so it is sent.
    send(text + '\0', address);
    // Takes the next datagram in the queue, so an earlier answer left unread would be returned
    // first.
    return receive();
}
