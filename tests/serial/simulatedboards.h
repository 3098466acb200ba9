#pragma once
// Simulated controllers with serial boards on pseudo-terminals, mapped as the program's serial
// ports through VIRELOOM_SERIAL_PORTS (port number => the board's terminal). No test here opens
// a real serial port: without a board the map is empty.

#include <cstdlib>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>

#include "network.h"
#include "serialboard.h"

namespace vireloom::test {

/// One controller "Bench" per board with the given passwords, security on, on loopback addresses.
inline sim::NetworkDescription BoardBench(int controllers, std::array<std::string, 3> passwords = {"grow", "water",
                                                                                                   "harvest"})
{
    sim::NetworkDescription network;
    for (int i = 0; i < controllers; ++i) {
        sim::ControllerDescription c;
        c.name = "Bench" + std::to_string(i + 1);
        c.security = true;
        c.passwords = passwords;
        network.controllers.push_back(c);
    }
    return network;
}

class SimulatedBoards {
public:
    /// Starts the network and one board per entry of \a ports (port number => controller index).
    SimulatedBoards(sim::NetworkDescription description, const std::map<int, int>& ports)
        : m_network(std::make_unique<sim::Network>(std::move(description)))
    {
        std::string error;
        if (!m_network->start(error))
            throw std::runtime_error("the simulator did not start: " + error);
        for (const auto& [port, controller] : ports) {
            auto board = std::make_unique<sim::SerialBoard>(*m_network, controller);
            if (!board->start(error))
                throw std::runtime_error("the serial board did not start: " + error);
            m_boards[port] = std::move(board);
        }
        MapPorts();
    }
    ~SimulatedBoards() { setenv("VIRELOOM_SERIAL_PORTS", "", 1); }
    SimulatedBoards(const SimulatedBoards&) = delete;
    SimulatedBoards& operator=(const SimulatedBoards&) = delete;

    sim::Network& network() { return *m_network; }
    sim::SerialBoard& board(int port) { return *m_boards.at(port); }
    /// Maps one more port number to a path of the test's choosing (a file, a missing device...).
    void MapExtra(int port, const std::string& path)
    {
        m_extra[port] = path;
        MapPorts();
    }

    sim::SettingsBlock::Bytes Block(int controller)
    {
        return m_network->withController(controller, [](sim::ControllerState& s) { return s.settings.bytes(); });
    }

private:
    void MapPorts()
    {
        std::string map;
        for (const auto& [port, board] : m_boards)
            map += (map.empty() ? "" : ",") + std::to_string(port) + "=" + board->path();
        for (const auto& [port, path] : m_extra)
            map += (map.empty() ? "" : ",") + std::to_string(port) + "=" + path;
        setenv("VIRELOOM_SERIAL_PORTS", map.c_str(), 1);
    }

    std::unique_ptr<sim::Network> m_network;
    std::map<int, std::unique_ptr<sim::SerialBoard>> m_boards;
    std::map<int, std::string> m_extra;
};

} // namespace vireloom::test
