#pragma once

#include "controllerdescription.h"
#include "controllerstate.h"
#include "simclock.h"

#include <string>

namespace vireloom::sim {

// Turns one controller of a description into the state of a freshly powered controller:
// settings block, modules with their names, logged variables, parameters, earlier records, the
// plant around it and the program it runs.
class ControllerBuilder {
public:
    static ControllerState build(const ControllerDescription &description, const std::string &address,
                                 SimClock::TimePoint wallTime);

private:
    static void addModules(ControllerState &state, const ControllerDescription &description,
                           SimClock::TimePoint wallTime);
    static void writeSettings(ControllerState &state, const ControllerDescription &description,
                              const std::string &address);
    static void prefillLog(ControllerState &state, int records, SimClock::TimePoint wallTime);
};

} // namespace vireloom::sim
