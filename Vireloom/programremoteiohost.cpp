/*
 * Forwards the Remote I/O window's requests: polling, status text and wait cursor go to the
 * application, while showing windows and ending the program go to the Control Panel. Ending has
 * two steps, ShutDown with its answer and then EndProgram.
 */
#include "programremoteiohost.h"

#include "configurecontrolleropener.h"
#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"

namespace vireloom {

ProgramRemoteIoHost::ProgramRemoteIoHost(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

Moorwarden& ProgramRemoteIoHost::Manager()
{
    return m_app.network();
}

std::vector<std::string> ProgramRemoteIoHost::ControllerList() const
{
    return m_app.ControllerList();
}

int ProgramRemoteIoHost::PollInterval() const
{
    return m_app.remoteIoPollInterval();
}

void ProgramRemoteIoHost::SetPollInterval(int seconds)
{
    m_app.setRemoteIoPollInterval(seconds);
}

void ProgramRemoteIoHost::RaisePollNow()
{
    m_app.raisePollNow();
}

void ProgramRemoteIoHost::SetRemoteIoShown(bool shown)
{
    m_app.setRemoteIoShown(shown);
}

QString ProgramRemoteIoHost::StatusText() const
{
    return m_app.statusText();
}

void ProgramRemoteIoHost::SetStatusText(const QString& text)
{
    m_app.SetStatusText(text);
}

bool ProgramRemoteIoHost::WaitCursorShown()
{
    // The 0 leaves the count of wait cursors unchanged, unlike the 1 and -1 used to begin and end
    // one. It runs before the state is read.
    m_app.DoWaitCursor(0);
    return m_app.waitCursorShown();
}

bool ProgramRemoteIoHost::FullMode() const
{
    return m_app.isFullMode();
}

bool ProgramRemoteIoHost::ControlPanelVisible() const
{
    return m_panel.isVisible();
}

void ProgramRemoteIoHost::ShowControlPanel()
{
    m_panel.CloseChildDialogs();
    m_panel.show();
    // The show mask is 0 and the hide mask joins three views, so the panel, shown just above, is
    // asked to hide all three.
    m_panel.PostShowWindows(0, DlgControlPanel::ViewRemoteIo | DlgControlPanel::ViewHistory | DlgControlPanel::ViewProcess);
}

void ProgramRemoteIoHost::ShowWindows(int showMask, int hideMask)
{
    m_panel.PostShowWindows(showMask, hideMask);
}

void ProgramRemoteIoHost::OpenHistory()
{
    // Queued, so OnHistory starts from the event loop after the calling handler has returned, not
    // inside it. OpenProcess works the same way.
    QMetaObject::invokeMethod(&m_panel, &DlgControlPanel::OnHistory, Qt::QueuedConnection);
}

void ProgramRemoteIoHost::OpenProcess()
{
    QMetaObject::invokeMethod(&m_panel, &DlgControlPanel::OnProcess, Qt::QueuedConnection);
}

int ProgramRemoteIoHost::ShutDown(QWidget* questionParent)
{
    // Turns the panel's bool into the int of the interface: 1 when the shutdown may go on, 0 when
    // not.
    return m_panel.ShutDown(questionParent) ? 1 : 0;
}

void ProgramRemoteIoHost::EndProgram()
{
    m_panel.EndRun(0);
}

void ProgramRemoteIoHost::ConfigureController(const std::string& name, const std::string& addressText)
{
    // The opener is a temporary that lasts until Run returns.
    ConfigureControllerOpener(m_app, m_panel).Run(name, addressText);
}

} // namespace vireloom
