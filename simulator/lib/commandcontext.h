#pragma once

#include "simclock.h"

#include <chrono>
#include <cstdint>

namespace vireloom::sim {

// What a command needs besides the controller: the time and the network's settings.
struct CommandContext {
    SimClock::TimePoint wallTime;
    bool strict = false;
    bool answerUnknown = true;          // "<?>" to unknown commands; false: no answer
    uint16_t discoveryAnswerPort = 8448;
    bool discoveryCopyToSource = false;
    std::chrono::milliseconds rescanTime{500};
};

} // namespace vireloom::sim
