#pragma once

#include "serialboardprotocol.h"
#include "serialfaults.h"

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

namespace vireloom::sim {

class Network;

// The serial port of one simulated controller: a pseudo-terminal whose far end the program opens
// as its serial port, answered by SerialBoardProtocol on a thread of its own. The board shares
// the controller's settings block: a block written here is what the controller answers over UDP
// from then on (name, page 0 with the passwords); its UDP address stays as it was.
class SerialBoard {
public:
    SerialBoard(Network &network, int controller);
    ~SerialBoard();
    SerialBoard(const SerialBoard &) = delete;
    SerialBoard &operator=(const SerialBoard &) = delete;

    // Opens the pseudo-terminal (with a symbolic link to it at \a linkPath when given) and starts
    // answering; false with \a error otherwise.
    bool start(std::string &error, const std::string &linkPath = {});
    void stop();

    // The path the program opens: the link when one was made, else the terminal itself.
    std::string path() const;
    std::string terminalPath() const { return m_terminalPath; }
    int controller() const { return m_controller; }

    void setFaults(const SerialFaults &faults);
    void setByteTimeout(std::chrono::milliseconds timeout);
    // Lines of the commands carried out since the last call.
    std::string takeEvents();

private:
    bool openTerminal(std::string &error);
    void run();
    void answer(const std::string &bytes);
    void closeAll();

    int m_controller;
    SerialBoardProtocol m_protocol;
    mutable std::mutex m_protocolMutex;
    int m_master = -1;
    int m_slave = -1;  // kept open: the far end then never hangs up between the program's opens
    int m_wakeFd = -1;
    std::string m_terminalPath;
    std::string m_linkPath;
    std::atomic<bool> m_stopping{false};
    std::thread m_thread;
};

} // namespace vireloom::sim
