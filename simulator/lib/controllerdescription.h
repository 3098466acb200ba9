#pragma once

#include "bustimings.h"
#include "moduledescription.h"
#include "plantcoupling.h"

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace vireloom::sim {

// One controller of a network description.
struct ControllerDescription {
    std::string name;
    std::string address;             // empty: the network's base address plus the index
    int port = -1;                   // -1: the network's port
    uint32_t hid = 0;
    std::string version = "2.10";
    std::array<std::string, 3> passwords;  // read values, write values, log/program
    bool security = false;
    int alarm = 0;
    int logInterval = 0;             // index 0..7
    std::vector<std::string> loggedNames;
    int prefillRecords = 0;
    int logStart = 0x400;            // log area [start, end) in the 64 KB log memory
    int logEnd = 0x10000;
    std::vector<std::pair<std::string, int>> parameters;
    std::vector<ModuleDescription> modules;
    BusTimings busTimings;
    // A program the controller holds and runs from the start: source text, or an image.
    std::string programSource;
    std::vector<uint8_t> programImage;
    std::vector<PlantCoupling> plant;
};

} // namespace vireloom::sim
