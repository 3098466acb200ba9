#pragma once
// One simulated controller on loopback holding a module of every type: module n is of type n
// (type 3 in revision 3), so each type's requests can be checked against what arrived.

#include "network.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <stdexcept>
#include <thread>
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

    /// Every request text the controller received since the last call, in order. The simulator
    /// logs a request just after answering it, so a marker request is sent and awaited first:
    /// once it is logged, everything the plug-in sent before it is too.
    std::vector<std::string> takeRequests()
    {
        sendMarker();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < deadline) {
            const std::vector<sim::LoggedRequest> entries = m_network.requestLog().entries();
            for (std::size_t at = 0; at < entries.size(); ++at) {
                if (entries[at].text() != kMarker)
                    continue;
                m_network.requestLog().takeAll();
                std::vector<std::string> texts;
                for (std::size_t before = 0; before < at; ++before)
                    texts.push_back(entries[before].text());
                return texts;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        throw std::runtime_error("the simulator did not log the marker request");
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
    static constexpr const char* kMarker = "<999 0>";

    void sendMarker() const
    {
        const int socket = ::socket(AF_INET, SOCK_DGRAM, 0);
        sockaddr_in to{};
        to.sin_family = AF_INET;
        to.sin_port = htons(m_network.controllerPort(0));
        ::inet_pton(AF_INET, m_network.controllerIp(0).c_str(), &to.sin_addr);
        const std::string marker = kMarker;
        ::sendto(socket, marker.c_str(), marker.size() + 1, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
        ::close(socket);
    }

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
