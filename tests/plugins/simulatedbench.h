#pragma once
// One simulated controller on loopback holding a module of every type: module n is of type n
// (type 3 in revision 3), so each type's requests can be checked against what arrived.

#include "network.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace vireloom {

class SimulatedBench {
public:
    static constexpr int kTypeThreeRevision = 3;

    SimulatedBench() : m_network(description())
    {
        std::string error;
        if (!m_network.start(error))
            throw std::runtime_error("the simulator did not start: " + error);
    }

    std::string address() const { return m_network.controllerAddress(0); }
    sim::Network& network() { return m_network; }

    /// Every request text the controller received since the last call, in order.
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> texts;
        for (const sim::LoggedRequest& entry : m_network.requestLog().takeAll())
            texts.push_back(entry.text());
        return texts;
    }

    void setModuleFaults(int moduleNumber, const sim::Faults& faults)
    {
        m_network.setModuleFaults(0, moduleNumber, faults);
    }

    template <typename Function>
    decltype(auto) withModule(int moduleNumber, Function&& function)
    {
        return m_network.withController(0, [&](sim::ControllerState& controller) -> decltype(auto) {
            return function(*controller.module(moduleNumber));
        });
    }

private:
    static sim::NetworkDescription description()
    {
        sim::NetworkDescription network;
        sim::ControllerDescription controller;
        controller.name = "Bench";
        for (int type = 1; type <= 7; ++type) {
            sim::ModuleDescription module;
            module.type = type;
            module.revision = type == 3 ? kTypeThreeRevision : 0;
            module.name = "Unit" + std::to_string(type);
            module.hid = 0x00B00000u + static_cast<std::uint32_t>(type);
            controller.modules.push_back(module);
        }
        network.controllers.push_back(controller);
        return network;
    }

    sim::Network m_network;
};

}  // namespace vireloom
