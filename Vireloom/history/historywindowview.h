#pragma once

#include <memory>

#include "panel/historyview.h"

namespace vireloom {

class DlgControllerLog;
class HistoryHost;

/// \brief The History window as one of the Control Panel's views.
class HistoryWindowView : public HistoryView {
public:
    HistoryWindowView(std::unique_ptr<HistoryHost> host, QWidget* parent);
    ~HistoryWindowView() override;

    QWidget* window() override;
    void OnRefresh(int kind) override;
    int Rebuild(int mask) override;
    int ExportLog(int controllerIndex) override;
    void CloseFormatYDialog() override;
    DlgControllerLog& dialog() { return *m_dialog; }

private:
    std::unique_ptr<HistoryHost> m_host;
    std::unique_ptr<DlgControllerLog> m_dialog;
};

} // namespace vireloom
