#pragma once
// The PC's own IPv4 address: what every exchange binds its socket to.

#include <cstdint>
#include <string>

namespace vireloom {

/// \brief Finds the PC's IPv4 address: VIRELOOM_PC_ADDRESS when set (0.0.0.0: none), else the host name's address,
/// else (when that is a loopback address or none) the first non-loopback address of an interface.
class PcAddress {
public:
    /// \brief The address in host byte order (its dotted form in \a text), or 0 when there is none.
    /// A found address is kept for a few seconds, since every exchange asks for it.
    static uint32_t lookup(std::string& text);

    /// \brief Drops the kept address, so the next lookup asks the system again.
    static void forgetCached();

    /// \brief The choice between the host name's address and the first non-loopback interface
    /// address (either 0 when there is none): the host name's unless it is loopback. 0 when
    /// neither can be used, with the address to report in \a unusable (127.0.0.1 or broadcast).
    static uint32_t choose(uint32_t hostNameAddress, uint32_t interfaceAddress, uint32_t& unusable);
};

/// \brief The application object's name for PcAddress::lookup.
uint32_t GetPcIpAddress(std::string& text);

} // namespace vireloom
