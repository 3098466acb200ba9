#pragma once

#include <cstdint>
#include <string>

namespace vireloom {

/// \brief The check of the add-controller dialog's OK: a datagram socket bound to the PC's
/// address, the address text resolved as a whole (a dotted address or a host name; "host:9000"
/// names no host) and set as the socket's peer on port 8448, and the peer read back. Nothing is
/// sent. It may wait on a name server: run it off the user-interface thread.
class AddressResolution {
public:
    enum class Outcome { Resolved, NoSocket, Unresolved, NoPeer };

    static Outcome check(const std::string& addressText, uint32_t pcAddress);
};

} // namespace vireloom
