#pragma once

#include <chrono>
#include <optional>
#include <string>

namespace vireloom::sim {

// How long one controller takes over its module bus. A rescan (19) keeps the controller busy
// for its whole time: it answers nothing else until it is done.
struct BusTimings {
    std::optional<std::chrono::milliseconds> rescan;  // unset: the network's rescan time
    std::chrono::milliseconds detect{0};              // the detected-module list (18)
    std::chrono::milliseconds lists{0};               // the two HID lists (20)

    // "rescan", "detect" or "lists" set to \a milliseconds; false for another name or a negative time.
    bool set(const std::string &which, long milliseconds);
};

} // namespace vireloom::sim
