/*
 * Adapts the Remote I/O dialog to the Control Panel's view interface.
 */
#include "remoteiowindowview.h"

#include "dlgmonitorandremoteio.h"
#include "remoteiohost.h"

namespace vireloom {

// The dialog keeps a reference to the host, so m_host is declared first and outlives it.
RemoteIoWindowView::RemoteIoWindowView(std::unique_ptr<RemoteIoHost> host, QWidget* parent)
    : m_host(std::move(host))
    , m_dialog(std::make_unique<DlgMonitorAndRemoteIO>(*m_host, parent))
{
}

RemoteIoWindowView::~RemoteIoWindowView() = default;

QWidget* RemoteIoWindowView::window()
{
    return m_dialog.get();
}

void RemoteIoWindowView::OnRefresh(int kind)
{
    m_dialog->OnRefresh(kind);
}

void RemoteIoWindowView::OnStatusText()
{
    m_dialog->OnUpdateStatus();
}

} // namespace vireloom
