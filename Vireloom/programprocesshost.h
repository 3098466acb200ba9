#pragma once

#include "process/processhost.h"

namespace vireloom {

class DlgControlPanel;
class ManagerApp;

/// \brief The Process window's road to the application object and the Control Panel.
class ProgramProcessHost : public ProcessHost {
public:
    ProgramProcessHost(ManagerApp& app, DlgControlPanel& panel);

    Moorwarden& Manager() override;
    bool FullMode() const override;
    void ProcessClosed() override;
    void ShowWindows(int showMask, int hideMask) override;

private:
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
