/*
 * Opens a bound UDP socket and sends the same identify request from it to one address per call;
 * the ScanSocket owns the descriptor from open() until its destructor closes it.
 */
#include "scansocket.h"

#include "core/protocol/controllerrequests.h"
#include "core/protocol/loopbackpolicy.h"
#include "core/protocol/socketaddress.h"

#include <sys/socket.h>
#include <unistd.h>

#include <string>

namespace vireloom {

std::unique_ptr<ScanSocket> ScanSocket::open(uint32_t pcAddress)
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return nullptr;
    const int on = 1;
    const sockaddr_in local = ipv4SocketAddress(pcAddress, 0);
    // Until the ScanSocket exists nothing else owns the descriptor, so a failure of either call
    // has to close it here.
    if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0
        || ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<ScanSocket>(new ScanSocket(fd));
}

ScanSocket::~ScanSocket()
{
    ::shutdown(m_socket, SHUT_RDWR);
    ::close(m_socket);
}

bool ScanSocket::send(uint32_t address)
{
    // Checked before the system call, so a refused address gives the same false as a failed send.
    if (!LoopbackPolicy::permits(address))
        return false;
    static const std::string request = ControllerRequests::identify();
    const sockaddr_in to = ipv4SocketAddress(address, kPort);
    // c_str() carries the NUL the controllers expect: "<1>" goes out as 4 bytes.
    const ssize_t sent = ::sendto(m_socket, request.c_str(), request.size() + 1, MSG_NOSIGNAL,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    return sent == static_cast<ssize_t>(request.size() + 1);
}

} // namespace vireloom
