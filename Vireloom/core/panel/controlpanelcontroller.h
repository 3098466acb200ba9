#pragma once

#include "controlpanelwindows.h"

namespace vireloom {

class ControlPanelHost;

/// \brief The Control Panel's start-up and view routing, without a widget: which window comes
/// first (the splash's phases, then the panel in full mode, the setup for an empty list, or the
/// Remote I/O window), and which views the panel, the tray icon and the other windows show, hide,
/// refresh and bring back. It remembers the views left open, so the tray and Close bring them back.
class ControlPanelController {
public:
    /// Values of the application's start-up phase.
    enum StartupPhase { PhaseFillList = 0, PhaseSplash = 1, PhaseDone = 3 };
    struct StartupTimings {
        int tickMs = 100;
        int splashMs = 5000;
    };

    ControlPanelController(ControlPanelHost& host, ControlPanelWindows& windows);

    void setStartupTimings(StartupTimings timings) { m_timings = timings; }
    int openViews() const { return m_openViews; }

    void Start();
    void OnTimer();
    void OnRemoteIo();
    void OnHistory();
    void OnProcess();
    bool OnOK();
    void AfterSetup();
    void OnRefresh(int kind);
    void OnShowWindows(int show, int hide);
    void OnTrayNotify();
    void PutAway();
    void RemoveOpenView(int view);

private:
    void FinishStartup();
    void ShowView(int view);
    void ShowRemoteIo();
    void ShowOpenHistoryAndProcess();
    bool IsViewShown(int view) const;
    bool AnyWindowShown() const;

    ControlPanelHost& m_host;
    ControlPanelWindows& m_windows;
    StartupTimings m_timings;
    int m_openViews = 0;
};

} // namespace vireloom
