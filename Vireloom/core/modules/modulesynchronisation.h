#pragma once
// Reads a controller's module lists and compares the modules it detects on its bus with the
// modules registered in it; with flag 1 it first has the controller register what it detects.

#include "synchronisationstate.h"

#include <string>

namespace vireloom {

class ModuleListLink;
class SynchronisationView;

class ModuleSynchronisation {
public:
    static constexpr int InformationTimeoutMs = 5000;
    static constexpr int ListTimeoutMs = 48000;
    static constexpr int Tries = 3;
    static constexpr int Passes = 3;

    explicit ModuleSynchronisation(SynchronisationView& view);

    /// \brief Reads and compares the lists through \a link; 1 when done, 0 with a message for the
    /// user otherwise (none when the user cancelled).
    int Run(ModuleListLink& link, int flag, std::string& message);
    /// \brief True when the last run stopped because the user cancelled.
    bool Cancelled() const { return m_cancelled; }
    const SynchronisationState& State() const { return m_state; }

private:
    int Synchronize(int flag, std::string& message);
    bool Exchange(const std::string& request, std::string& reply, int timeoutMs, int tries);
    bool RegisterDetected();
    bool ReadInformation(std::string& failure);
    bool ReadModuleLists();
    bool ReadDetected();
    void Compare();
    int Fail(std::string& message, const std::string& text);

    ModuleListLink* m_link = nullptr; ///< the run's road, set while it runs
    SynchronisationView& m_view;
    SynchronisationState m_state;
    bool m_cancelled = false;
};

} // namespace vireloom
