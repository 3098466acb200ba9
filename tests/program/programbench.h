#pragma once
// The program editor on one simulated controller: the demo's propagation house (its program
// running, its modules' points named), strict about the shape of every request, and the network
// manager's record of it, not yet read, as the program holds it before its first poll.

#include <QStringList>

#include <memory>
#include <string>
#include <vector>

#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "network.h"
#include "program/dlgconfigurecode.h"

namespace vireloom::test {

class ProgramBench {
public:
    static constexpr const char* kName = "Propagation";

    ProgramBench()
        : m_network(description(), options())
    {
        m_network.start();
        m_records.SetReads(&m_reads);
        m_records.AddController(std::string(kName) + " (" + address() + ")");
    }

    std::string address() const { return m_network.controllerAddress(0); }
    sim::Network& network() { return m_network; }
    Moorwarden& records() { return m_records; }
    QStringList loggedEvents() const { return m_events; }

    /// The editor on this controller (or on another name for the same address); Stop and Run allowed.
    std::unique_ptr<DlgConfigureCode> editor(const std::string& name = kName)
    {
        ProgramEditorServices services;
        services.checkAccess = [](int) { return true; };
        services.logEvent = [this](const QString& text) { m_events.append(text); };
        return std::make_unique<DlgConfigureCode>(name, address(), m_records, std::move(services));
    }

    /// The request texts received since the last call.
    std::vector<std::string> takeRequests()
    {
        std::vector<std::string> texts;
        for (const sim::LoggedRequest& entry : m_network.requestLog().takeAll())
            texts.push_back(entry.text());
        return texts;
    }

    void setFaults(const sim::Faults& faults) { m_network.setFaults(0, faults); }

    static sim::Faults fault(int command)
    {
        sim::Faults faults;
        faults.command = command;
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
    RecordReads m_reads;
    Moorwarden m_records;
    QStringList m_events;
};

} // namespace vireloom::test
