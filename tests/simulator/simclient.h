#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

// A PC-side loopback socket for the simulator's tests: sends one datagram, waits for one.
// Written with plain sockets so that it shares nothing with the program's exchange either.
class SimClient {
public:
    SimClient();
    ~SimClient();
    SimClient(const SimClient &) = delete;
    SimClient &operator=(const SimClient &) = delete;

    uint16_t port() const { return m_port; }
    void send(const std::string &bytes, const std::string &address);
    std::optional<std::string> receive(std::chrono::milliseconds timeout = std::chrono::milliseconds(2000));
    std::optional<std::string> exchange(const std::string &text, const std::string &address);
    uint16_t lastSenderPort() const { return m_lastSenderPort; }

private:
    int m_fd = -1;
    uint16_t m_port = 0;
    uint16_t m_lastSenderPort = 0;
};
