/*
 * Forwards the Process window's requests, with the network and the mode taken from the application
 * and window changes passed to the Control Panel.
 */
#include "programprocesshost.h"

#include "managerapp.h"
#include "panel/dlgcontrolpanel.h"

namespace vireloom {

ProgramProcessHost::ProgramProcessHost(ManagerApp& app, DlgControlPanel& panel)
    : m_app(app)
    , m_panel(panel)
{
}

Moorwarden& ProgramProcessHost::Manager()
{
    return m_app.network();
}

bool ProgramProcessHost::FullMode() const
{
    return m_app.isFullMode();
}

void ProgramProcessHost::ProcessClosed()
{
    // Takes the Process view off the panel's open views.
    m_panel.RemoveOpenView(DlgControlPanel::ViewProcess);
}

void ProgramProcessHost::ShowWindows(int showMask, int hideMask)
{
    m_panel.PostShowWindows(showMask, hideMask);
}

} // namespace vireloom
