#pragma once
// What the Control Panel's start-up and routing do with its windows: the panel itself and its three
// views, its controller list, its question about an empty list, the setup it opens, and its start-up
// timer. The Control Panel window implements it; tests record the calls.

namespace vireloom {

class ControlPanelWindows {
public:
    /// The windows: the panel, and the views by their bits of the open-views set.
    enum Window { Panel = 0, RemoteIo = 1, History = 2, Process = 4 };

    virtual ~ControlPanelWindows() = default;
    /// \brief True once the window was made (the panel always is).
    virtual bool Exists(int window) const = 0;
    virtual bool IsShown(int window) const = 0;
    /// \brief Shows the window and brings it to the front.
    virtual void Show(int window) = 0;
    virtual void Hide(int window) = 0;
    virtual void Raise(int window) = 0;
    /// \brief Has a view refresh what it shows: at once, or posted to it.
    virtual void Refresh(int view, int kind) = 0;
    virtual void PostRefresh(int view, int kind) = 0;
    /// \brief True when the notification area can bring a window back.
    virtual bool TrayAvailable() const = 0;
    /// \brief Reloads the records from the controller list and shows their entries.
    virtual void FillControllerList() = 0;
    /// \brief Asks whether to configure the empty controller list now; true for Yes.
    virtual bool AskToConfigureEmptyList() = 0;
    /// \brief Opens the setup wizard once the current event is done.
    virtual void PostSetup() = 0;
    virtual void StartStartupTimer(int milliseconds) = 0;
    virtual void StopStartupTimer() = 0;
};

} // namespace vireloom
