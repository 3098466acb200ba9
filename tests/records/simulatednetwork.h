#pragma once
// A simulated network on loopback with the controller list built from it, for the record tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/records/moorwarden.h"
#include "fakerecordhost.h"
#include "network.h"
#include "simmodule.h"

namespace vireloom::test {

/// Controllers "GH1"... in alarm 2, logging two variables, each with a climate (type 1), a relay
/// (type 4) and a soil-moisture (type 5) module.
inline sim::NetworkDescription Greenhouse(int controllers = 1)
{
    sim::NetworkDescription network;
    for (int i = 0; i < controllers; ++i) {
        sim::ControllerDescription c;
        c.name = "GH" + std::to_string(i + 1);
        c.alarm = 2;
        c.loggedNames = {"Temp", "Hum"};
        c.modules = {SimModule(1, "Climate", 0x1A2B, {"Beep", "Fan", "Vent", "Temp", "Temp2", "Hum", "Hum2"}),
                     SimModule(4, "Relays", 0xFFFFFFF0, {"Beep2", "Pump"}),
                     SimModule(5, "Soil", 0x33, {})};
        network.controllers.push_back(c);
    }
    return network;
}

class SimulatedNetwork : public ::testing::Test {
protected:
    SimulatedNetwork() { m_manager.SetHost(&m_host); }

    void Start(sim::NetworkDescription description)
    {
        m_network = std::make_unique<sim::Network>(std::move(description));
        std::string error;
        ASSERT_TRUE(m_network->start(error)) << "the simulator did not start: " << error;
        for (int i = 0; i < m_network->controllerCount(); ++i) {
            const std::string name = m_network->withController(i, [](sim::ControllerState& s) { return s.name; });
            ASSERT_EQ(m_manager.AddController(name + " (" + m_network->controllerAddress(i) + ")"), 1);
        }
    }

    std::vector<std::string> Requests(int controller) const { return m_network->requestLog().texts(controller); }
    Controller& Record(int i) { return m_manager.GetController(i); }

    FakeRecordHost m_host;
    Moorwarden m_manager;
    std::unique_ptr<sim::Network> m_network;
};

} // namespace vireloom::test
