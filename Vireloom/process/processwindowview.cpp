/*
 * Owns the Process window's dialog and its host, and forwards the panel's calls to the dialog.
 */
#include "processwindowview.h"

#include "dlgcontrollerview.h"
#include "processhost.h"

namespace vireloom {

// The dialog refers to the host, so the host is created first and destroyed last.
ProcessWindowView::ProcessWindowView(std::unique_ptr<ProcessHost> host, QWidget* parent)
    : m_host(std::move(host))
    , m_dialog(std::make_unique<DlgControllerView>(*m_host, parent))
{
}

ProcessWindowView::~ProcessWindowView() = default;

QWidget* ProcessWindowView::window()
{
    return m_dialog.get();
}

void ProcessWindowView::OnRefresh(int kind)
{
    m_dialog->OnRefresh(kind);
}

void ProcessWindowView::CloseModifyParametersDialog()
{
    m_dialog->CloseModifyParametersDialog();
}

} // namespace vireloom
