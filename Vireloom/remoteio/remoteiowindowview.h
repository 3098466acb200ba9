#pragma once

#include <memory>

#include "panel/remoteioview.h"

namespace vireloom {

class DlgMonitorAndRemoteIO;
class RemoteIoHost;

/// \brief The Remote I/O window as one of the Control Panel's views.
class RemoteIoWindowView : public RemoteIoView {
public:
    RemoteIoWindowView(std::unique_ptr<RemoteIoHost> host, QWidget* parent);
    ~RemoteIoWindowView() override;

    QWidget* window() override;
    void OnRefresh(int kind) override;
    void OnStatusText() override;
    DlgMonitorAndRemoteIO& dialog() { return *m_dialog; }

private:
    std::unique_ptr<RemoteIoHost> m_host;
    std::unique_ptr<DlgMonitorAndRemoteIO> m_dialog;
};

} // namespace vireloom
