#include "udproundtrip.h"

#include "loopbackpolicy.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace vireloom {

namespace {

sockaddr_in socketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

} // namespace

UdpRoundTrip::~UdpRoundTrip()
{
    if (m_socket >= 0)
        ::close(m_socket);
}

bool UdpRoundTrip::open(uint32_t localAddress)
{
    m_socket = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (m_socket < 0)
        return false;
    const sockaddr_in local = socketAddress(localAddress, 0);
    if (::bind(m_socket, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(m_socket);
        m_socket = -1;
        return false;
    }
    return true;
}

bool UdpRoundTrip::connectTo(uint32_t address, uint16_t port)
{
    // Port 0 names no controller; the kernel would accept it and the send would go nowhere.
    if (m_socket < 0 || port == 0)
        return false;
    m_peer = address;
    // A peer the loopback guard forbids is never connected to; send() then fails as for an unreachable one.
    if (!LoopbackPolicy::permits(address))
        return true;
    const sockaddr_in peer = socketAddress(address, port);
    return ::connect(m_socket, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
}

bool UdpRoundTrip::send(const std::string& request)
{
    if (m_socket < 0 || !LoopbackPolicy::permits(m_peer))
        return false;
    // c_str() carries the terminating NUL that the controller expects after the text.
    const ssize_t sent = ::send(m_socket, request.c_str(), request.size() + 1, MSG_NOSIGNAL);
    return sent == static_cast<ssize_t>(request.size() + 1);
}

int UdpRoundTrip::awaitReply(uint8_t* buffer, size_t capacity, const WaitBudget& budget)
{
    for (;;) {
        budget.runPendingEvents();
        if (budget.aborted())
            return 0;
        if (budget.leftMs() == 0)
            return receiveOne(buffer, capacity);
        pollfd watch{m_socket, POLLIN, 0};
        if (::poll(&watch, 1, budget.sliceMs()) <= 0)
            continue;
        if (const int received = receiveOne(buffer, capacity); received > 0)
            return received;
    }
}

// One datagram if one is queued: its size, or 0 for none, an empty or oversized one, or an error
// (a refused port reports itself as an error; the controller may still come up within the wait).
int UdpRoundTrip::receiveOne(uint8_t* buffer, size_t capacity)
{
    const ssize_t received = ::recv(m_socket, buffer, capacity, MSG_TRUNC | MSG_DONTWAIT);
    if (received <= 0 || static_cast<size_t>(received) > capacity)
        return 0;
    return static_cast<int>(received);
}

} // namespace vireloom
