#pragma once

#include "core/pcsettings/pctaskcontrol.h"

namespace vireloom {

class ManagerApp;

/// The PC-task settings dialogs' view of the application: its settings and its "now" requests.
class AppPcTaskControl : public PcTaskControl {
public:
    explicit AppPcTaskControl(ManagerApp& app);

    PcTaskSettings pcTaskSettings() const override;
    void setPcTaskSettings(const PcTaskSettings& settings) override;
    int requestEmailNow(QString& error) override;
    int requestPublishNow(QString& error) override;

private:
    ManagerApp& m_app;
};

} // namespace vireloom
