#include "stdincontrol.h"

#include "controlcommands.h"

#include <chrono>
#include <poll.h>
#include <unistd.h>

namespace vireloom::sim {

namespace {

// How often the reader looks at its stop flag while no command comes.
constexpr int kStopCheckMs = 100;
// A line longer than this is no command: it is dropped.
constexpr size_t kMaxLine = 4096;

// A terminal is read only while the simulator runs in its foreground: a read from the
// background would stop the process (SIGTTIN).
bool mayRead()
{
    return !::isatty(STDIN_FILENO) || ::tcgetpgrp(STDIN_FILENO) == ::getpgrp();
}

} // namespace

StdinControl::StdinControl(Network &network, Printer printer)
    : m_network(network), m_printer(std::move(printer)), m_thread([this] { run(); })
{
}

StdinControl::~StdinControl()
{
    m_stopping = true;
    m_thread.join();
}

void StdinControl::run()
{
    std::string pending;
    while (!m_stopping) {
        if (!mayRead()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(kStopCheckMs));
            continue;
        }
        pollfd input{STDIN_FILENO, POLLIN, 0};
        if (::poll(&input, 1, kStopCheckMs) <= 0)
            continue;
        char buffer[512];
        const ssize_t size = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (size <= 0)
            return;
        pending.append(buffer, static_cast<size_t>(size));
        takeLines(pending);
    }
}

void StdinControl::takeLines(std::string &pending)
{
    for (size_t end; (end = pending.find('\n')) != std::string::npos; pending.erase(0, end + 1)) {
        std::string line = pending.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.find_first_not_of(" \t") != std::string::npos)
            m_printer(ControlCommands(m_network).apply(line));
    }
    if (pending.size() > kMaxLine)
        pending.clear();
}

} // namespace vireloom::sim
