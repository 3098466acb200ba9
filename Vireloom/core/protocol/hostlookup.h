#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace vireloom {

/// \brief Finds the IPv4 address of an address text taken as a whole: a dotted address is its own
/// answer; a host name is looked up by the system, or, while VIRELOOM_LOOPBACK_ONLY=1 keeps the
/// program on the machine, in the hosts file alone, so that no query can reach a name server.
/// A lookup may take seconds: never call it on the user-interface thread.
class HostLookup {
public:
    static constexpr const char* kHostsFile = "/etc/hosts";

    /// \brief The address (first octet most significant); false when the text names none.
    static bool ipv4(const std::string& text, uint32_t& address);
    /// \brief The first IPv4 address the hosts file gives the name (case ignored); false when none.
    static bool fromHostsFile(const std::string& name, const QString& hostsFile, uint32_t& address);
};

} // namespace vireloom
