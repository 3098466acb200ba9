#pragma once

#include "panel/panelviewfactory.h"

namespace vireloom {

class ManagerApp;

/// \brief The program's own windows for the Control Panel. A window not built yet is answered with
/// none, and the panel goes without it.
class ProgramViewFactory : public PanelViewFactory {
public:
    explicit ProgramViewFactory(ManagerApp& app);

    std::unique_ptr<RemoteIoView> createRemoteIo(DlgControlPanel& panel) override;
    std::unique_ptr<HistoryView> createHistory(DlgControlPanel& panel) override;
    std::unique_ptr<ProcessView> createProcess(DlgControlPanel& panel) override;
    void runSetupWizard(DlgControlPanel& panel) override;
    void runReports() override;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
