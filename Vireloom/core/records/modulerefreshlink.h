#pragma once
// What a module record needs of its controller while it refreshes: the controller's exchange shown on
// the status line, the controller's module busy flag, whether the refresh was cut short, and the
// records lock under which the module reads where it stands and publishes what it read. The controller record supplies it, so the module
// never reaches through its owner for the network manager.

#include <atomic>
#include <functional>
#include <string>

namespace vireloom {

class ModuleRefreshLink {
public:
    virtual ~ModuleRefreshLink() = default;
    /// \brief Shows the announcement as the status line, exchanges with tries, then shows "Ready...";
    /// bytes of the first answered try, or 0 or less when none came.
    virtual int AnnouncedTransact(const std::string& announcement, const std::string& request, std::string& reply,
                                  int timeoutMs, int tries) = 0;
    /// \brief How the status line names one of the controller's modules: "GH1:Climate1 (1:2)".
    /// Called under the shared records lock.
    virtual std::string ModuleStatusName(const std::string& moduleName, int moduleNumber) const = 0;
    /// \brief The controller's flag of a module refresh under way.
    virtual std::atomic_flag& ModuleBusy() = 0;
    /// \brief True while the records' exchanges are being cut short (a stop, a change of the list):
    /// an unanswered request then says nothing about the module.
    virtual bool RefreshAborted() const = 0;
    /// \brief Runs the read under the shared records lock.
    virtual void ReadRecords(const std::function<void()>& read) const = 0;
    /// \brief Runs the change under the exclusive records lock (keep it short: no wait inside).
    virtual void PublishRecords(const std::function<void()>& change) = 0;
};

} // namespace vireloom
