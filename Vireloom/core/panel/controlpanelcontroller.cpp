#include "controlpanelcontroller.h"

#include "controllerdirectory.h"
#include "controlpanelhost.h"

namespace vireloom {

namespace {
constexpr int AllViews[] = {ControlPanelWindows::RemoteIo, ControlPanelWindows::History, ControlPanelWindows::Process};
} // namespace

ControlPanelController::ControlPanelController(ControlPanelHost& host, ControlPanelWindows& windows)
    : m_host(host)
    , m_windows(windows)
{
}

/// \brief Starts the start-up timer; in normal mode the panel stays hidden behind the other windows.
void ControlPanelController::Start()
{
    m_windows.StartStartupTimer(m_timings.tickMs);
    if (!m_host.isFullMode())
        m_windows.Hide(ControlPanelWindows::Panel);
    m_openViews = 0;
}

/// \brief One tick of the start-up: the controller list, then the splash's time, then the first window.
void ControlPanelController::OnTimer()
{
    switch (m_host.startupPhase()) {
    case PhaseFillList:
        m_windows.FillControllerList();
        m_host.setStartupPhase(PhaseSplash);
        break;
    case PhaseSplash:
        m_windows.StartStartupTimer(m_timings.splashMs);
        m_host.setStartupPhase(PhaseDone);
        break;
    case PhaseDone:
        m_windows.StopStartupTimer();
        m_host.hideSplash();
        FinishStartup();
        break;
    default:
        break;
    }
}

void ControlPanelController::FinishStartup()
{
    if (m_host.isFullMode()) {
        m_windows.Show(ControlPanelWindows::Panel);
        return;
    }
    if (m_host.controllers().count() < 1 && m_windows.AskToConfigureEmptyList()) {
        m_windows.PostSetup();
        return;
    }
    m_windows.Hide(ControlPanelWindows::Panel);
    OnRemoteIo();
}

/// \brief Shows the Remote I/O window and has it refresh what it shows.
void ControlPanelController::OnRemoteIo()
{
    m_openViews |= ControlPanelWindows::RemoteIo;
    ShowRemoteIo();
    if (m_windows.Exists(ControlPanelWindows::RemoteIo))
        m_windows.PostRefresh(ControlPanelWindows::RemoteIo, 0);
}

void ControlPanelController::OnHistory()
{
    m_openViews |= ControlPanelWindows::History;
    ShowView(ControlPanelWindows::History);
}

void ControlPanelController::OnProcess()
{
    m_openViews |= ControlPanelWindows::Process;
    ShowView(ControlPanelWindows::Process);
}

/// \brief Exit or Close: true when the shut-down is to run (full mode); in normal mode the panel
/// goes and the views left open come back.
bool ControlPanelController::OnOK()
{
    if (m_host.isFullMode())
        return true;
    m_windows.Hide(ControlPanelWindows::Panel);
    ShowOpenHistoryAndProcess();
    ShowRemoteIo();
    return false;
}

/// \brief After the setup wizard: every view refreshes its controllers; without a notification area
/// a window must stay reachable.
void ControlPanelController::AfterSetup()
{
    for (int view : AllViews) {
        if (m_windows.Exists(view))
            m_windows.Refresh(view, 1);
    }
    if (!AnyWindowShown() && !m_windows.TrayAvailable())
        ShowRemoteIo();
}

/// \brief Forwards a refresh to each shown view, Remote I/O, History and Process in that order.
void ControlPanelController::OnRefresh(int kind)
{
    for (int view : AllViews) {
        if (IsViewShown(view))
            m_windows.PostRefresh(view, kind);
    }
}

/// \brief Shows the views of \a show that are hidden, then hides the views of \a hide that are shown.
void ControlPanelController::OnShowWindows(int show, int hide)
{
    for (int view : AllViews) {
        if ((show & view) && m_windows.Exists(view) && !IsViewShown(view)) {
            m_openViews |= view;
            ShowView(view);
        }
    }
    for (int view : AllViews) {
        if ((hide & view) && IsViewShown(view))
            m_windows.Hide(view);
    }
}

/// \brief The tray icon asked for the windows: the panel (full mode), the views left open, Remote I/O.
void ControlPanelController::OnTrayNotify()
{
    if (m_host.isFullMode())
        m_windows.Show(ControlPanelWindows::Panel);
    ShowOpenHistoryAndProcess();
    for (int view : {ControlPanelWindows::History, ControlPanelWindows::Process}) {
        if (IsViewShown(view))
            m_windows.Raise(view);
    }
    ShowRemoteIo();
}

/// \brief Minimised with a notification area: every window goes behind the tray icon, and the views
/// shown are remembered for its return. The window system may report the minimise more than once;
/// only the first one puts away.
void ControlPanelController::PutAway()
{
    if (!m_windows.IsShown(ControlPanelWindows::Panel))
        return;
    m_openViews = 0;
    for (int view : AllViews) {
        if (IsViewShown(view)) {
            m_openViews |= view;
            m_windows.Hide(view);
        }
    }
    m_windows.Hide(ControlPanelWindows::Panel);
}

/// \brief The user closed the History or Process window: it is not brought back with the others.
void ControlPanelController::RemoveOpenView(int view)
{
    m_openViews &= ~view;
}

void ControlPanelController::ShowView(int view)
{
    if (view == ControlPanelWindows::RemoteIo)
        ShowRemoteIo();
    else if (m_windows.Exists(view))
        m_windows.Show(view);
}

// Until the Remote I/O window exists the panel stands in for it, so a window is always reachable.
void ControlPanelController::ShowRemoteIo()
{
    m_windows.Show(m_windows.Exists(ControlPanelWindows::RemoteIo) ? ControlPanelWindows::RemoteIo
                                                                   : ControlPanelWindows::Panel);
}

void ControlPanelController::ShowOpenHistoryAndProcess()
{
    for (int view : {ControlPanelWindows::History, ControlPanelWindows::Process}) {
        if (m_openViews & view)
            ShowView(view);
    }
}

bool ControlPanelController::IsViewShown(int view) const
{
    return m_windows.Exists(view) && m_windows.IsShown(view);
}

bool ControlPanelController::AnyWindowShown() const
{
    if (m_windows.IsShown(ControlPanelWindows::Panel))
        return true;
    for (int view : AllViews) {
        if (IsViewShown(view))
            return true;
    }
    return false;
}

} // namespace vireloom
