#pragma once

#include "panel/processview.h"

#include <memory>

namespace vireloom {

class DlgControllerView;
class ProcessHost;

/// \brief The Process window as one of the Control Panel's views.
class ProcessWindowView : public ProcessView {
public:
    ProcessWindowView(std::unique_ptr<ProcessHost> host, QWidget* parent);
    ~ProcessWindowView() override;

    QWidget* window() override;
    void OnRefresh(int kind) override;
    void CloseModifyParametersDialog() override;
    DlgControllerView& dialog() { return *m_dialog; }

private:
    std::unique_ptr<ProcessHost> m_host;
    std::unique_ptr<DlgControllerView> m_dialog;
};

} // namespace vireloom
