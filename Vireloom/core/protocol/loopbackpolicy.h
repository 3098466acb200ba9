#pragma once

#include <cstdint>

namespace vireloom {

/// \brief The test and demo guard: with VIRELOOM_LOOPBACK_ONLY=1 nothing leaves 127.0.0.0/8, and no
/// name is given to the system's resolver (dotted addresses and the hosts file only).
class LoopbackPolicy {
public:
    /// \brief True when VIRELOOM_LOOPBACK_ONLY=1.
    static bool loopbackOnly();
    /// \brief Whether a datagram may go to this IPv4 address (host byte order).
    static bool permits(uint32_t ipv4Address);
};

} // namespace vireloom
