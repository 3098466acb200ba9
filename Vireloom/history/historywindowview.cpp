/*
 * Forwards the Control Panel's calls to the History dialog, which it owns together with the
 * dialog's host.
 */
#include "historywindowview.h"

#include "dlgcontrollerlog.h"
#include "historyhost.h"

namespace vireloom {

// The dialog is built on a reference to the host, so the host is stored first and, as the earlier
// member, destroyed last.
HistoryWindowView::HistoryWindowView(std::unique_ptr<HistoryHost> host, QWidget* parent)
    : m_host(std::move(host)), m_dialog(std::make_unique<DlgControllerLog>(*m_host, parent))
{
}

HistoryWindowView::~HistoryWindowView() = default;

QWidget* HistoryWindowView::window()
{
    return m_dialog.get();
}

void HistoryWindowView::OnRefresh(int kind)
{
    m_dialog->OnRefresh(kind);
}

int HistoryWindowView::Rebuild(int mask)
{
    return m_dialog->Rebuild(mask);
}

int HistoryWindowView::ExportLog(int controllerIndex)
{
    return m_dialog->ExportLog(controllerIndex);
}

void HistoryWindowView::CloseFormatYDialog()
{
    m_dialog->CloseFormatYDialog();
}

} // namespace vireloom
