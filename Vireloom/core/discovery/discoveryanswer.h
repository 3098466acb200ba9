#pragma once

#include <QString>

#include <cstdint>
#include <optional>
#include <string_view>

namespace vireloom {

class DiscoveryRange;

/// One datagram heard by the discovery listener, judged as a controller's answer to the scan.
class DiscoveryAnswer {
public:
    /// \brief The controller entry "name (a.b.c.d)" for an answer "Vireloom <name> ..." from a sender
    /// inside the scan, the name cut to the 15 characters a controller can hold, or nothing: other
    /// datagrams, the PC's own, senders outside the scan, and names that would break the entry's
    /// parse ("(", ")") or carry C0 or C1 control bytes are ignored.
    static std::optional<QString> entryFor(std::string_view datagram, uint32_t sender, uint32_t pcAddress,
                                           const DiscoveryRange& range);
    /// \brief The dotted form of an address, first octet first.
    static QString dotted(uint32_t address);
};

} // namespace vireloom
