#pragma once
// A simulated network for LAN scans: controllers on port 8448 (where a scan asks) of addresses in
// a /24 of loopback of the run's own, so parallel runs never share a port, and the block's
// broadcast address answered. The PC of such a test lives in the same block, usually at .1.

#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "network.h"

namespace vireloom::test {

/// \brief 127.x.y.0 for a random x and y: the run's own block.
inline uint32_t randomLoopbackBlock()
{
    std::random_device seed;
    std::uniform_int_distribution<uint32_t> x(1, 254), y(0, 254);
    return 127u << 24 | x(seed) << 16 | y(seed) << 8;
}

inline std::string dottedAddress(uint32_t address)
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "."
           + std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

/// \brief Controllers of these names from \a firstAddress upward.
inline sim::NetworkDescription namedControllers(const std::string& firstAddress, const std::vector<std::string>& names)
{
    sim::NetworkDescription description;
    description.baseAddress = firstAddress;
    for (const std::string& name : names) {
        sim::ControllerDescription controller;
        controller.name = name;
        description.controllers.push_back(controller);
    }
    return description;
}

/// \brief The network, not yet started, on port 8448 with the blocks' broadcasts answered.
inline std::unique_ptr<sim::Network> scannedNetwork(const sim::NetworkDescription& description, bool strict = false)
{
    sim::NetworkOptions options;
    options.ephemeralPorts = false;
    options.broadcast = true;
    options.strict = strict;
    return std::make_unique<sim::Network>(description, options);
}

} // namespace vireloom::test
