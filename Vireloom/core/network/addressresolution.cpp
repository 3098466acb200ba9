/*
 * Tests whether a controller address can be used from a given PC address. The check binds a
 * socket, resolves the text, sets the peer and reads it back, and the first step that fails
 * decides the outcome. BoundSocket owns the descriptor, so each return path closes it.
 */
#include "addressresolution.h"

#include "core/protocol/hostlookup.h"
#include "core/protocol/loopbackpolicy.h"
#include "core/protocol/socketaddress.h"

#include <sys/socket.h>
#include <unistd.h>

namespace vireloom {

namespace {

constexpr uint16_t kControllerPort = 8448;
// The check runs on a pool thread: a slow name server holds no window, only this answer.
constexpr int kLookupTimeoutMs = 3000;

class BoundSocket {
public:
    explicit BoundSocket(uint32_t address) : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0))
    {
        // Port 0 lets the system pick a free local port.
        const sockaddr_in local = ipv4SocketAddress(address, 0);
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
            ::close(m_fd);
            // Marks the socket as not open and keeps the destructor from closing the descriptor a
            // second time.
            m_fd = -1;
        }
    }
    ~BoundSocket()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    // A copy would close the same descriptor twice.
    BoundSocket(const BoundSocket&) = delete;
    BoundSocket& operator=(const BoundSocket&) = delete;

    bool isOpen() const { return m_fd >= 0; }
    bool connectTo(uint32_t address) const
    {
        const sockaddr_in peer = ipv4SocketAddress(address, kControllerPort);
        // On a datagram socket connect only records the peer, so success says nothing about a
        // controller answering.
        return ::connect(m_fd, reinterpret_cast<const sockaddr*>(&peer), sizeof peer) == 0;
    }
    bool hasPeer() const
    {
        sockaddr_in peer{};
        socklen_t length = sizeof peer;
        return ::getpeername(m_fd, reinterpret_cast<sockaddr*>(&peer), &length) == 0;
    }

private:
    int m_fd;
};

} // namespace

AddressResolution::Outcome AddressResolution::check(const std::string& addressText, uint32_t pcAddress)
{
    // Bound before the lookup, so an unusable PC address is reported without waiting for a name
    // server.
    const BoundSocket socket(pcAddress);
    if (!socket.isOpen())
        return Outcome::NoSocket;
    const std::optional<uint32_t> found = HostLookup::resolve(addressText, WaitBudget(ExchangeWait::Worker, kLookupTimeoutMs));
    if (!found)
        return Outcome::Unresolved;
    const uint32_t address = *found;
    // Under the loopback guard a peer off the machine is never set, as the exchanges never connect to one.
    if (!LoopbackPolicy::permits(address))
        return Outcome::Resolved;
    if (!socket.connectTo(address))
        return Outcome::Unresolved;
    return socket.hasPeer() ? Outcome::Resolved : Outcome::NoPeer;
}

} // namespace vireloom
