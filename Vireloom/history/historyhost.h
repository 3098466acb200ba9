#pragma once
// What the History window needs of the application and of the Control Panel: the records, the
// name answers of the main window, the exchange of the application, the event log, the wait
// cursor, and the Control Panel's record of open windows. The program implements it; tests drive
// the window through a fake.

#include <QString>

#include <string>

namespace vireloom {

class Moorwarden;
class NameService;

class HistoryHost {
public:
    virtual ~HistoryHost() = default;

    virtual Moorwarden& Manager() = 0;
    /// The main window's answers to the name queries of the new-graph dialog.
    virtual NameService& Names() = 0;
    /// True in full Control Panel mode ("a"): the window then keeps its size.
    virtual bool FullMode() const = 0;
    /// The "Log folder" setting, where the export's save dialog starts.
    virtual QString LogFolder() const = 0;
    /// One request to an address, retried; bytes of the first answer, 0 when none came.
    virtual int Transact(const std::string& addressText, const std::string& request, std::string& reply,
                         int timeoutMs, int tries) = 0;
    virtual void LogEvent(const QString& text) = 0;
    virtual void BeginWaitCursor() = 0;
    virtual void EndWaitCursor() = 0;
    /// The user closed the window: the Control Panel no longer brings it back with the others.
    virtual void WindowClosed() = 0;
    /// Shows and hides the Control Panel's views by mask (1 Remote I/O, 2 History, 4 Process), posted.
    virtual void ShowWindows(int showMask, int hideMask) = 0;
};

} // namespace vireloom
