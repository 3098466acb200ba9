#pragma once

#include <cstdint>

namespace vireloom {

/// \brief The test and demo guard: with VIRELOOM_LOOPBACK_ONLY=1 nothing leaves 127.0.0.0/8.
class LoopbackPolicy {
public:
    /// \brief Whether a datagram may go to this IPv4 address (host byte order).
    static bool permits(uint32_t ipv4Address);
    /// \brief Whether the guard is on: then no name lookup may leave the machine either.
    static bool active();
};

} // namespace vireloom
