#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vireloom::sim {

// What a controller sends back for one request: nothing, a text (sent with one NUL) or raw bytes.
struct Reply {
    enum class Kind { None, Text, Binary };

    Kind kind = Kind::None;
    std::string bytes;
    // The controller's own processing time (a module rescan takes a while).
    std::chrono::milliseconds delay{0};
    // Set for the discovery answer, which goes to the PC's listener, not to the asking socket.
    std::optional<uint16_t> destinationPort;
    bool copyToSourcePort = false;

    static Reply none() { return {}; }
    static Reply text(std::string text);
    static Reply ok();
    static Reply rejected();
    static Reply binary(std::string bytes);

    bool sends() const { return kind != Kind::None; }
    std::string datagram() const;
};

} // namespace vireloom::sim
