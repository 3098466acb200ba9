#pragma once

#include "network.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace vireloom::sim {

// Reads the control commands from standard input on a thread of its own and hands each answer
// line to the printer. At the end of the input it just stops listening.
class StdinControl {
public:
    using Printer = std::function<void(const std::string &line)>;

    StdinControl(Network &network, Printer printer);
    ~StdinControl();
    StdinControl(const StdinControl &) = delete;
    StdinControl &operator=(const StdinControl &) = delete;

private:
    void run();
    void takeLines(std::string &pending);

    Network &m_network;
    Printer m_printer;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace vireloom::sim
