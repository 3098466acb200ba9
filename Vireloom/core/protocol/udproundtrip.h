#pragma once
// One request and one reply over a fresh UDP socket: the steps that the program's own exchange and
// the request transport library share. The socket is connected to the controller, so the kernel
// drops datagrams from any other address or port; it lives as long as this object.

#include "exchangewait.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace vireloom {

/// \brief A UDP socket for exactly one request and its reply.
class UdpRoundTrip {
public:
    UdpRoundTrip() = default;
    ~UdpRoundTrip();
    UdpRoundTrip(const UdpRoundTrip&) = delete;
    UdpRoundTrip& operator=(const UdpRoundTrip&) = delete;

    /// \brief Creates the socket bound to \a localAddress (host byte order, 0 for any) and a system port.
    bool open(uint32_t localAddress);

    /// \brief Connects the socket to an IPv4 address (host byte order, see HostLookup) and \a port.
    bool connectTo(uint32_t address, uint16_t port);

    /// \brief Sends the request text with its terminating NUL in one datagram. Fails for a peer
    /// outside 127.0.0.0/8 when VIRELOOM_LOOPBACK_ONLY=1, as for an unreachable one.
    bool send(const std::string& request);

    /// \brief Waits within the budget for one datagram of 1 to \a capacity bytes and returns its
    /// size, or 0 when none came (or the budget's abort flag was raised). Empty and oversized
    /// datagrams are dropped and the wait goes on.
    int awaitReply(uint8_t* buffer, size_t capacity, const WaitBudget& budget);

private:
    int receiveOne(uint8_t* buffer, size_t capacity);

    int m_socket = -1;
    uint32_t m_peer = 0;
};

} // namespace vireloom
