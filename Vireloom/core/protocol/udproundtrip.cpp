#include "udproundtrip.h"

#include "loopbackpolicy.h"

#include <QCoreApplication>

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>

namespace vireloom {

namespace {

using Clock = std::chrono::steady_clock;

// While the user-interface thread waits, its pending events run at least this often.
constexpr int kEventSliceMs = 10;

bool resolveIpv4(const std::string& host, uint32_t& address)
{
    if (host.empty())
        return false;
    // Controllers are mostly entered as dotted addresses: those need no resolver.
    in_addr dotted{};
    if (inet_pton(AF_INET, host.c_str(), &dotted) == 1) {
        address = ntohl(dotted.s_addr);
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
        return false;
    address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
    freeaddrinfo(found);
    return true;
}

sockaddr_in socketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

void runPendingEvents(ExchangeWait wait)
{
    // Only what is already queued: processEvents without WaitForMoreEvents never blocks.
    if (wait == ExchangeWait::Worker || !QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(wait == ExchangeWait::ProgressDisplay ? QEventLoop::ExcludeUserInputEvents
                                                                          : QEventLoop::AllEvents);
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

bool UdpRoundTrip::connectTo(const std::string& host, uint16_t port)
{
    uint32_t address = 0;
    // Port 0 names no controller; the kernel would accept it and the send would go nowhere.
    if (m_socket < 0 || port == 0 || !resolveIpv4(host, address))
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

int UdpRoundTrip::awaitReply(uint8_t* buffer, size_t capacity, int timeoutMs, ExchangeWait wait)
{
    const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
    for (;;) {
        runPendingEvents(wait);
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0)
            return receiveOne(buffer, capacity);
        const int slice = wait == ExchangeWait::Worker ? static_cast<int>(left)
                                                       : std::min<int>(static_cast<int>(left), kEventSliceMs);
        pollfd watch{m_socket, POLLIN, 0};
        if (::poll(&watch, 1, slice) <= 0)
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
