#include "udpsocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace vireloom::sim {

namespace {

// Large enough to see an oversize request whole.
constexpr size_t kReceiveBuffer = 65536;

std::optional<sockaddr_in> loopbackEndpoint(std::string_view address, uint16_t port)
{
    sockaddr_in endpoint{};
    endpoint.sin_family = AF_INET;
    endpoint.sin_port = htons(port);
    const std::string text(address);
    if (inet_pton(AF_INET, text.c_str(), &endpoint.sin_addr) != 1)
        return std::nullopt;
    if ((ntohl(endpoint.sin_addr.s_addr) >> 24) != 127)
        return std::nullopt;
    return endpoint;
}

} // namespace

UdpSocket::~UdpSocket()
{
    close();
}

UdpSocket::UdpSocket(UdpSocket &&other) noexcept
    : m_fd(std::exchange(other.m_fd, -1)), m_address(std::move(other.m_address)), m_port(other.m_port)
{
}

UdpSocket &UdpSocket::operator=(UdpSocket &&other) noexcept
{
    // Without this test a self-move would close the descriptor it is meant to keep.
    if (this != &other) {
        close();
        m_fd = std::exchange(other.m_fd, -1);
        m_address = std::move(other.m_address);
        m_port = other.m_port;
    }
    return *this;
}

/*! \brief True for a dotted IPv4 address inside 127.0.0.0/8. */
bool UdpSocket::isLoopback(std::string_view address)
{
    return loopbackEndpoint(address, 0).has_value();
}

/*! \brief Binds to \a address (loopback only) and \a port (0: any free port). */
bool UdpSocket::bind(const std::string &address, uint16_t port, std::string &error)
{
    const auto endpoint = loopbackEndpoint(address, port);
    if (!endpoint) {
        error = "not a loopback address: " + address;
        return false;
    }
    // A socket bound earlier is given up only once the new address has passed the check.
    close();
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr *>(&*endpoint), sizeof *endpoint) != 0) {
        // The message is built before close(), which could change errno.
        error = "cannot bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
        close();
        return false;
    }
    // With port 0 the system picks the port, so the real one is read back for port().
    sockaddr_in bound{};
    socklen_t length = sizeof bound;
    ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&bound), &length);
    m_address = address;
    m_port = ntohs(bound.sin_port);
    return true;
}

/*! \brief The next waiting datagram, or nullopt when none is there. */
std::optional<UdpSocket::Datagram> UdpSocket::receive()
{
    m_buffer.resize(kReceiveBuffer);
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t size = ::recvfrom(m_fd, m_buffer.data(), m_buffer.size(), 0, reinterpret_cast<sockaddr *>(&from), &length);
    // No waiting datagram and a real error look the same to the caller, as does a socket that is
    // not open. An empty datagram has size 0 and is still returned.
    if (size < 0)
        return std::nullopt;
    char text[INET_ADDRSTRLEN] = {};
    ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    return Datagram{std::string(m_buffer.data(), static_cast<size_t>(size)), text, ntohs(from.sin_port)};
}

/*! \brief Sends \a bytes to \a address:\a port; refuses any address outside loopback. */
bool UdpSocket::sendTo(std::string_view bytes, const std::string &address, uint16_t port)
{
    const auto endpoint = loopbackEndpoint(address, port);
    // An unbound or moved-from socket has no descriptor and sends nothing.
    if (!endpoint || m_fd < 0)
        return false;
    return ::sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr *>(&*endpoint),
                    sizeof *endpoint) == static_cast<ssize_t>(bytes.size());
}

void UdpSocket::close()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

} // namespace vireloom::sim
