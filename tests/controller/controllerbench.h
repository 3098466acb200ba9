#pragma once
// One simulated controller for the configuration dialogs: the demo's propagation house (its
// program running, logging every 5 minutes three variables over the default log area), strict
// about the shape of every request, its clock standing at a known time.

#include <chrono>
#include <string>
#include <vector>

#include "network.h"

namespace vireloom::test {

class ControllerBench {
public:
    ControllerBench()
        : m_network(description(), options())
    {
        m_network.start();
        setClock(std::chrono::sys_days{std::chrono::year(2024) / 3 / 5} + std::chrono::hours(14)
                 + std::chrono::minutes(7) + std::chrono::seconds(9));
    }

    std::string address() const { return m_network.controllerAddress(0); }
    sim::Network& network() { return m_network; }

    /// The controller's clock stands at \a localTime (its fields as the controller reads them).
    void setClock(std::chrono::sys_seconds localTime) { m_network.clock().setManual(localTime); }

    /// The request texts received since the last call; each is logged before it is answered.
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> texts;
        for (const sim::LoggedRequest& entry : m_network.requestLog().takeAll())
            texts.push_back(entry.text());
        return texts;
    }

    void setFaults(const sim::Faults& faults) { m_network.setFaults(0, faults); }

    /// The next request \a command is lost.
    static sim::Faults dropped(int command)
    {
        sim::Faults faults;
        faults.command = command;
        faults.drop = 1;
        return faults;
    }
    /// The next request \a command is answered \a reply.
    static sim::Faults answered(int command, std::string reply)
    {
        sim::Faults faults;
        faults.command = command;
        faults.replace = 1;
        faults.replacement = std::move(reply);
        return faults;
    }
    /// The next reply to \a command keeps only its first \a numbers numbers.
    static sim::Faults shortened(int command, int numbers)
    {
        sim::Faults faults;
        faults.command = command;
        faults.shortReply = 1;
        faults.shortKeep = numbers;
        return faults;
    }

    template <typename Function>
    decltype(auto) withController(Function&& function)
    {
        return m_network.withController(0, std::forward<Function>(function));
    }

private:
    static sim::NetworkDescription description()
    {
        sim::NetworkDescription network = sim::NetworkDescription::demo();
        network.controllers.resize(1);
        return network;
    }

    static sim::NetworkOptions options()
    {
        sim::NetworkOptions options;
        options.strict = true;
        return options;
    }

    sim::Network m_network;
};

} // namespace vireloom::test
