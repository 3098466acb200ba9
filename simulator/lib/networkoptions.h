#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

namespace vireloom::sim {

// How a network is run. The defaults suit tests: every socket on a free port chosen by the system.
struct NetworkOptions {
    bool ephemeralPorts = true;          // false: the ports of the description (8448 by default)
    uint16_t discoveryAnswerPort = 8448; // where discovery answers go on the requester's address
    bool discoveryCopyToSource = false;  // also answer the scanning socket itself
    bool broadcast = false;              // listen on the .255 address of each controller's /24
    bool strict = false;
    bool answerUnknown = true;           // "<?>" to unknown commands; false: silence
    std::chrono::milliseconds rescanTime{500};
    // Set: the clock stands at this wall time from the start, so that even the records logged
    // before the start (log.prefill) are the same on every run.
    std::optional<std::chrono::sys_seconds> stoppedClock;
};

} // namespace vireloom::sim
