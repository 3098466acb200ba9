#pragma once
// What the data-logging dialog needs of the program beyond its controller's name and address: the
// network manager's records, the program's own exchange for the log reset, the History window's
// export and rebuild, the event log and the PC's clock. The wiring fills them (ConfigureLogOpener).

#include <QString>

#include <functional>
#include <string>

namespace vireloom {

class Clock;
class Moorwarden;

struct ConfigureLogServices {
    /// The program's own exchange: (address text, request, reply out, time-out ms, tries) → the
    /// positive result of the first answered try, 0 when none was answered.
    using Transact = std::function<int(const std::string& addressText, const std::string& request, std::string& reply,
                                       int timeoutMs, int tries)>;

    Moorwarden* network = nullptr;
    Transact transact;
    /// The History window's export of the controller's whole log: only 1 means every record was
    /// saved; without one the log cannot be saved first.
    std::function<int(int controllerIndex)> exportLog;
    /// The History window rebuilds its view of the logs (the rebuild flags).
    std::function<void(int flags)> rebuildHistory;
    /// The event log, where the clock panel's failures go.
    std::function<void(const QString& text)> logEvent;
    /// The PC's time for "Set to PC time"; the machine's own clock when null.
    const Clock* pcClock = nullptr;
};

} // namespace vireloom
