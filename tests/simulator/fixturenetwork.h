#pragma once

#include "network.h"
#include "simclient.h"

#include <chrono>
#include <memory>
#include <string>

// A small network every simulator test can reason about: controller GH1 with a type-3 and a
// type-4 module, and controller GH2 with one type-1 module; the clock stands still at
// Sunday 2 April 2006 14:05:09, every input pinned to a known value. GH1 runs \a gh1Program
// when one is given (scanned once with the pinned values), else it holds no program.
class FixtureNetwork {
public:
    // Declarations only: a scan changes no output, so the other tests' values stand.
    static constexpr const char *kDeclaringProgram =
        "input t1, t2, rh1; output Alarm, Fan1, Fan2; var setpoint, band;";

    static vireloom::sim::NetworkDescription description(const std::string &gh1Program = {});
    static vireloom::sim::SimClock::TimePoint startTime();

    explicit FixtureNetwork(vireloom::sim::NetworkOptions options = {}, const std::string &gh1Program = {});

    vireloom::sim::Network &network() { return *m_network; }
    std::string address(int controller = 0) const { return m_network->controllerAddress(controller); }
    std::optional<std::string> ask(const std::string &text, int controller = 0);
    SimClient &client() { return m_client; }

private:
    std::unique_ptr<vireloom::sim::Network> m_network;
    SimClient m_client;
};
