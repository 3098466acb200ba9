#pragma once

#include "simclock.h"
#include "verifiedprogram.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace vireloom::sim {

// What the controller's firmware keeps of the program it runs. The verified copy is taken at
// the start, so pages written afterwards change nothing until the next start.
struct ProgramRuntime {
    std::optional<code::VerifiedProgram> loaded;
    std::vector<int16_t> inputValues;   // as the last scan read them, for the peek
    std::vector<int16_t> outputValues;  // as the last scan left them
    SimClock::TimePoint lastScan{};
    bool pagesWritten = false;          // since the last start: the variables start afresh
    // The peek text that "<47 0>" began to serve: the later blocks come from the same text,
    // so that a scan between two blocks cannot shift a line across the junction.
    std::vector<std::string> peekBlocks;
};

} // namespace vireloom::sim
