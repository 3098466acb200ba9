#pragma once
// What the Remote I/O window needs of the application and of the Control Panel: the shared flags
// and settings of the poll, the controller list, the status line, and the other windows it opens.
// The application implements it; tests drive the window through a fake.

#include <QString>

#include <string>
#include <vector>

class QWidget;

namespace vireloom {

class Moorwarden;

class RemoteIoHost {
public:
    virtual ~RemoteIoHost() = default;

    // The poll.
    virtual Moorwarden& Manager() = 0;
    virtual std::vector<std::string> ControllerList() const = 0;
    virtual int PollInterval() const = 0;
    virtual void SetPollInterval(int seconds) = 0;
    virtual void RaisePollNow() = 0;
    virtual void SetRemoteIoShown(bool shown) = 0;

    // The status line.
    virtual QString StatusText() const = 0;
    virtual void SetStatusText(const QString& text) = 0;
    /// Refreshes the wait cursor and tells whether it is shown.
    virtual bool WaitCursorShown() = 0;

    // The Control Panel and its windows.
    virtual bool FullMode() const = 0;
    virtual bool ControlPanelVisible() const = 0;
    /// Closes the History and Process windows' sub-dialogs, shows the Control Panel, hides the views.
    virtual void ShowControlPanel() = 0;
    /// Shows and hides the three views by mask (1 Remote I/O, 2 History, 4 Process), posted.
    virtual void ShowWindows(int showMask, int hideMask) = 0;
    virtual void OpenHistory() = 0;
    virtual void OpenProcess() = 0;
    /// Asks whether to end the program and ends the PC tasks; 1 when the program is to end.
    virtual int ShutDown(QWidget* questionParent) = 0;
    /// Ends the program after a shut-down that returned 1.
    virtual void EndProgram() = 0;
    virtual void ConfigureController(const std::string& name, const std::string& addressText) = 0;
};

} // namespace vireloom
