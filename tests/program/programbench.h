#pragma once
// The program editor on the configuration dialogs' simulated controller (the demo's propagation
// house: its program running, its modules' points named, strict about every request's shape),
// with the network manager's record of it, not yet read, as the program holds it before its first
// poll.

#include <QStringList>

#include <memory>
#include <string>

#include "controllerbench.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "program/dlgconfigurecode.h"

namespace vireloom::test {

class ProgramBench : public ControllerBench {
public:
    static constexpr const char* kName = "Propagation";

    ProgramBench()
    {
        m_records.SetReads(&m_reads);
        m_records.AddController(std::string(kName) + " (" + address() + ")");
    }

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

    static sim::Faults fault(int command)
    {
        sim::Faults faults;
        faults.command = command;
        return faults;
    }

private:
    RecordReads m_reads;
    Moorwarden m_records;
    QStringList m_events;
};

} // namespace vireloom::test
