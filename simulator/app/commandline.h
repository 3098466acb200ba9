/*
 * The settings of one run, with defaults that start the demo network when no flag is given; parse
 * fills them in and main only reads them.
 */
#pragma once

#include "networkdescription.h"
#include "networkoptions.h"
#include "serialboardflags.h"

#include <optional>
#include <string>
#include <vector>

namespace vireloom::sim {

// The command line of vireloom-sim.
struct CommandLine {
    NetworkDescription description = NetworkDescription::demo();
    NetworkOptions options;
    bool help = false;
    bool quiet = false;
    // Empty leaves the clock running.
    std::optional<long> manualClockEpoch;
    int clockSpeed = 1;
    SerialBoardFlags serialBoards;

    static std::optional<CommandLine> parse(const std::vector<std::string> &arguments, std::string &error);
    static std::string helpText();
};

} // namespace vireloom::sim
