/*
 * Forwards the History window's requests: data, settings, exchanges, the log and the wait cursor
 * go to the application, names and window changes to the Control Panel. It keeps no state of its
 * own.
 */
#include "programhistoryhost.h"

#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"

namespace vireloom {

ProgramHistoryHost::ProgramHistoryHost(ManagerApp& app, DlgControlPanel& panel) : m_app(app), m_panel(panel) {}

Moorwarden& ProgramHistoryHost::Manager()
{
    return m_app.network();
}

NameService& ProgramHistoryHost::Names()
{
    // The panel itself is the name service, so the returned reference is valid as long as the
    // panel is.
    return m_panel;
}

bool ProgramHistoryHost::FullMode() const
{
    return m_app.isFullMode();
}

QString ProgramHistoryHost::LogFolder() const
{
    return m_app.settings().tasks.logFolder;
}

int ProgramHistoryHost::Transact(const std::string& addressText, const std::string& request, std::string& reply,
                                 int timeoutMs, int tries)
{
    return m_app.Transact(addressText, request, reply, timeoutMs, tries);
}

void ProgramHistoryHost::LogEvent(const QString& text)
{
    m_app.LogEvent(text);
}

void ProgramHistoryHost::BeginWaitCursor()
{
    // Adds one to the wait cursor's count and EndWaitCursor takes one off, so each begin needs its
    // end.
    m_app.DoWaitCursor(1);
}

void ProgramHistoryHost::EndWaitCursor()
{
    m_app.DoWaitCursor(-1);
}

void ProgramHistoryHost::WindowClosed()
{
    // Tells the panel that the History view is no longer among its open ones.
    m_panel.RemoveOpenView(DlgControlPanel::ViewHistory);
}

void ProgramHistoryHost::ShowWindows(int showMask, int hideMask)
{
    m_panel.PostShowWindows(showMask, hideMask);
}

} // namespace vireloom
