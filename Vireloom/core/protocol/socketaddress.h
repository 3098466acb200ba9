#pragma once

#include <netinet/in.h>

#include <cstdint>

namespace vireloom {

/// \brief The socket address of an IPv4 address (first octet most significant) and a port.
inline sockaddr_in ipv4SocketAddress(uint32_t address, uint16_t port)
{
    sockaddr_in result{};
    result.sin_family = AF_INET;
    result.sin_addr.s_addr = htonl(address);
    result.sin_port = htons(port);
    return result;
}

} // namespace vireloom
