#pragma once

#include <chrono>
#include <cstdint>
#include <string>

namespace vireloom::sim {

// One datagram a simulated controller received, entered once it has been dealt with.
struct LoggedRequest {
    int controller = -1;       // index in the network; -1 for the broadcast socket
    std::string bytes;         // verbatim, NUL included
    std::string sourceAddress;
    uint16_t sourcePort = 0;
    std::chrono::steady_clock::time_point received;
    bool wellFormed = true;    // false: strict mode found it off the catalogue's exact shape
    bool broadcast = false;    // came in on a .255 address
    bool answered = false;
    std::string replyBytes;    // what was (or will be, when delayed) sent back, as sent

    std::string text() const { return bytes.substr(0, bytes.find('\0')); }
};

} // namespace vireloom::sim
