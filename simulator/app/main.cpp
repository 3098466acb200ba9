// vireloom-sim: the simulated greenhouse network as a program, for the demo and for tests
// that run it as a child process.
#include "commandline.h"
#include "network.h"
#include "serialboard.h"
#include "stdincontrol.h"

#include <csignal>
#include <cstdio>
#include <ctime>
#include <iostream>
#include <memory>
#include <mutex>
#include <vector>

using namespace vireloom::sim;

namespace {

// The request lines and the control answers come from two threads: one line at a time.
std::mutex g_output;

// Request texts as they came, with the bytes that cannot be shown as \xNN.
std::string printable(const std::string &bytes)
{
    std::string text;
    // Unsigned, so that a byte such as 0xE9 prints as \xE9; as a negative char it would be widened
    // to \xFFFFFFE9. A line feed becomes \x0A, which keeps each request on one line. A backslash
    // is passed through as it is.
    for (unsigned char c : bytes) {
        if (c >= 0x20 && c < 0x7F) {
            text += static_cast<char>(c);
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            text += escaped;
        }
    }
    return text;
}

void printRequests(RequestLog &log)
{
    // Held for the whole batch, so a control answer cannot land in the middle of it.
    const std::lock_guard lock(g_output);
    for (const LoggedRequest &entry : log.takeAll())
        std::cout << entry.controller << ' ' << printable(entry.bytes) << (entry.wellFormed ? "" : " STRICT")
                  << (entry.answered ? "" : " (no answer)") << '\n';
    std::cout.flush();
}

// One line per serial command carried out: "serial INDEX EVENT" (taken, and dropped when quiet).
void printSerialEvents(const std::vector<std::unique_ptr<SerialBoard>> &boards, bool quiet)
{
    const std::lock_guard lock(g_output);
    for (const auto &board : boards) {
        // Taken even when quiet, so that the events do not pile up in the board.
        const std::string events = board->takeEvents();
        if (quiet)
            continue;
        // Prints each piece that ends in a line feed: "a\nb\n" gives two lines. Text after the
        // last line feed would not be printed.
        for (size_t start = 0, end; (end = events.find('\n', start)) != std::string::npos; start = end + 1)
            std::cout << "serial " << board->controller() << ' ' << events.substr(start, end - start) << '\n';
    }
    std::cout.flush();
}

bool startSerialBoards(Network &network, const SerialBoardFlags &flags,
                       std::vector<std::unique_ptr<SerialBoard>> &boards, std::string &error)
{
    for (const auto &[index, wanted] : flags.boards()) {
        auto board = std::make_unique<SerialBoard>(network, index);
        board->setFaults(wanted.faults);
        // Stops at the first board that fails; those already started stay in boards and are ended
        // by the caller's vector.
        if (!board->start(error, wanted.link))
            return false;
        std::cout << "serial " << index << ' ' << board->path() << '\n';
        boards.push_back(std::move(board));
    }
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::string error;
    // Leaves out the program's name, so a start without flags gives an empty list. Bad arguments
    // end with code 2, a failed start with 1.
    const auto line = CommandLine::parse(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!line) {
        std::cerr << "vireloom-sim: " << error << '\n';
        return 2;
    }
    if (line->help) {
        std::cout << CommandLine::helpText();
        return 0;
    }
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // Blocked before the network's thread starts, so only the wait below takes them.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    Network network(line->description, line->options);
    network.clock().setSpeed(line->clockSpeed);
    if (line->manualClockEpoch)
        network.clock().setManual(SimClock::TimePoint(std::chrono::seconds(*line->manualClockEpoch)));
    if (!network.start(error)) {
        std::cerr << "vireloom-sim: " << error << '\n';
        return 1;
    }
    for (int i = 0; i < network.controllerCount(); ++i)
        std::cout << "controller " << i << ' ' << line->description.controllers[static_cast<size_t>(i)].name << ' '
                  << network.controllerAddress(i) << '\n';
    for (const std::string &address : network.broadcastAddresses())
        std::cout << "broadcast " << address << '\n';
    // Declared after the network, which the boards refer to, so on an early return they are
    // destroyed first.
    std::vector<std::unique_ptr<SerialBoard>> boards;
    if (!startSerialBoards(network, line->serialBoards, boards, error)) {
        std::cerr << "vireloom-sim: " << error << '\n';
        return 1;
    }
    // Printed after all controller, broadcast and serial lines, and flushed, so a parent process
    // that reads it has the full list of addresses.
    std::cout << "ready" << std::endl;
    StdinControl control(network, [](const std::string &answer) {
        // The callback shares the lock with the loop below, as both write to the same output.
        const std::lock_guard lock(g_output);
        std::cout << answer << std::endl;
    });

    const timespec noWait{0, 0};
    // With a zero timeout this only looks whether a stop signal is pending: it gives -1 when there
    // is none and the signal's number when there is. The pause is in the wait below, so a stop is
    // noticed after about 200 ms at most.
    while (sigtimedwait(&stopSignals, nullptr, &noWait) < 0) {
        network.requestLog().waitForSize(1, std::chrono::milliseconds(200));
        // The log is emptied in both cases; otherwise it would keep growing and the wait would no
        // longer pause.
        if (line->quiet)
            network.requestLog().clear();
        else
            printRequests(network.requestLog());
        printSerialEvents(boards, line->quiet);
    }
    // The boards use the network, so they go before it stops.
    boards.clear();
    network.stop();
    return 0;
}
