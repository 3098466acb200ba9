#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace vireloom::sim {

// One datagram a controller is to send in answer to a request.
struct Outgoing {
    std::string bytes;
    std::optional<uint16_t> port;           // empty: back to the request's source port
    bool fromOtherPort = false;             // leave from another port of the controller's address
    std::chrono::milliseconds delay{0};
};

} // namespace vireloom::sim
