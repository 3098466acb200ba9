#pragma once

#include "network.h"

#include <string>
#include <vector>

namespace vireloom::sim {

// The simulator's commands from outside its process (one line each, from its standard input):
// the grower plugging modules in and out while it runs, and the bus knobs.
//   plug I HID                  module HID of controller I plugged (back) in
//   unplug I HID                module HID pulled out
//   add I TYPE.REV NAME HID [VERSION]   a module the controller never had, plugged in
//   empty I HID COUNT [AFTER]   its group of the module information (17) is "<>" COUNT times (-1
//                               always), after AFTER requests that had it whole
//   timing I rescan|detect|lists MS     how long requests 19, 18 and 20 take
// Each is answered by one line: "bus I ..." saying what was done, or "error: ...".
class ControlCommands {
public:
    explicit ControlCommands(Network &network) : m_network(network) {}

    std::string apply(const std::string &line);
    static const char *helpText();

private:
    std::string plug(int controller, const std::string &hid, bool in);
    std::string add(int controller, const std::string &module);
    std::string empty(int controller, const std::vector<std::string> &words);
    std::string timing(int controller, const std::string &which, const std::string &milliseconds);

    Network &m_network;
};

} // namespace vireloom::sim
