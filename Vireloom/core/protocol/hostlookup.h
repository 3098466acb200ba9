#pragma once
// Controllers are entered as dotted addresses or as host names. A dotted address needs no lookup;
// a name is looked up in the hosts file first, and only then in the system's resolver, which never
// runs on the caller's thread: a helper thread asks it while the caller's wait goes on (its events,
// its abort flag, its deadline), so no window freezes on a slow name server. With
// VIRELOOM_LOOPBACK_ONLY=1 the resolver is never asked: no lookup leaves the machine.

#include "exchangewait.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vireloom {

class HostLookup {
public:
    /// \brief Whether the text can name a host at all: a dotted IPv4 address, or a host name made
    /// of dot-separated labels of letters, digits, "-" and "_" (its last label not all digits).
    static bool isHostText(std::string_view host);
    /// \brief The IPv4 address (host byte order) of the host; nothing when the text names no host,
    /// the name is not found, or the wait ends first.
    static std::optional<uint32_t> resolve(const std::string& host, const WaitBudget& budget);
    /// \brief The first IPv4 address that hosts-file text gives the name (names compare ignoring case).
    static std::optional<uint32_t> fromHostsText(std::string_view hostsText, std::string_view name);
};

} // namespace vireloom
