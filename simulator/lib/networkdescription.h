#pragma once

#include "controllerdescription.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vireloom::sim {

// A simulated greenhouse network: its controllers with their modules, and where they listen.
// Read from the description file format documented in docs/simulator.md and --help.
struct NetworkDescription {
    std::string baseAddress = "127.0.0.2";
    int port = 8448;
    std::vector<ControllerDescription> controllers;

    static NetworkDescription demo();
    static NetworkDescription generated(int controllers);
    static std::optional<NetworkDescription> parse(std::string_view text, std::string &error);
    static std::optional<NetworkDescription> load(const std::string &path, std::string &error);
};

} // namespace vireloom::sim
