#pragma once
// What the records need of the application: the status line, the controller list, the refresh
// notice to the windows, the wait cursor and the progress window. The application implements it; every call may come
// from the poll's threads (several at once while a poll refreshes controllers side by side), so an
// implementation is thread-safe and hands widget work to the user-interface thread.

#include <string>
#include <vector>

namespace vireloom {

class RecordHost {
public:
    virtual ~RecordHost() = default;
    /// The latest line of the controller exchanges ("Ready..." between requests).
    virtual void SetStatusText(const std::string& text) = 0;
    /// The application's controller list: one controller entry per line, in the user's order.
    virtual std::vector<std::string> ControllerList() const = 0;
    virtual void SetControllerList(const std::vector<std::string>& entries) = 0;
    /// Tells the open windows that the records changed (kind 1: miss counters).
    virtual void PostRefreshView(int kind) = 0;
    /// Shown while the user-interface thread waits for a record; no-ops elsewhere.
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    /// The progress window, up while the user-interface thread waits for a long refresh of the
    /// records (the name check reads every controller) begun for the controller at \a address;
    /// no-ops elsewhere, and by default.
    virtual void BeginProgress(const std::string& /*address*/) {}
    virtual void EndProgress() {}
};

} // namespace vireloom
