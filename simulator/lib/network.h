#pragma once

#include "controllerstate.h"
#include "networkdescription.h"
#include "networkoptions.h"
#include "outgoing.h"
#include "requestlog.h"
#include "simclock.h"
#include "udpsocket.h"

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace vireloom::sim {

// A simulated greenhouse network on loopback: one UDP socket per controller, bound to the
// controller's own 127.0.0.x address, served by one thread. Tests reach the state through
// withController(), which holds the network's lock while the given function runs.
class Network {
public:
    explicit Network(NetworkDescription description = NetworkDescription::demo(), NetworkOptions options = {});
    ~Network();
    Network(const Network &) = delete;
    Network &operator=(const Network &) = delete;

    bool start(std::string &error);
    void start();
    void stop();

    int controllerCount() const { return static_cast<int>(m_controllers.size()); }
    std::string controllerAddress(int index) const;
    std::string controllerIp(int index) const;
    uint16_t controllerPort(int index) const;
    std::vector<std::string> broadcastAddresses() const;

    SimClock &clock() { return m_clock; }
    void advanceClock(std::chrono::seconds by);
    void tick();

    template <typename Function>
    decltype(auto) withController(int index, Function &&function)
    {
        std::lock_guard lock(m_stateMutex);
        return function(m_controllers.at(static_cast<size_t>(index)));
    }
    void setFaults(int controller, const Faults &faults);
    void setModuleFaults(int controller, int moduleNumber, const Faults &faults);
    void setAlarm(int controller, int alarm);
    void setStrict(bool strict);

    RequestLog &requestLog() { return m_log; }
    bool waitForRequests(size_t total, std::chrono::milliseconds timeout) const;

private:
    struct Pending {
        std::chrono::steady_clock::time_point due;
        int controller;
        Outgoing send;
        std::string destination;
        uint16_t sourcePort;
    };

    std::string addressOf(int index) const;
    bool bindAll(std::string &error);
    void run();
    int pollTimeoutMs() const;
    void serve(int socketIndex);
    void answer(int controller, const UdpSocket::Datagram &datagram, bool broadcast);
    void sendDue();
    void send(const Pending &pending);
    void wake();

    NetworkDescription m_description;
    NetworkOptions m_options;
    SimClock m_clock;
    RequestLog m_log;

    mutable std::mutex m_stateMutex;
    std::vector<ControllerState> m_controllers;
    bool m_strict = false;

    std::vector<UdpSocket> m_sockets;           // one per controller, same index
    std::vector<UdpSocket> m_otherPortSockets;  // for the "reply from another port" knob
    std::vector<UdpSocket> m_broadcastSockets;
    std::vector<Pending> m_pending;             // network thread only
    int m_wakeFd = -1;
    std::atomic<bool> m_stopping{false};
    std::chrono::steady_clock::time_point m_lastTick;
    std::thread m_thread;
};

} // namespace vireloom::sim
