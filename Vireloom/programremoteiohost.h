/*
 * Declares the adapter that gives the Remote I/O window its polling, status and window control
 * without tying it to the application or panel classes.
 */
#pragma once

#include "remoteio/remoteiohost.h"

namespace vireloom {

// Only references to these two are used here, so the window's code need not include their headers.
class DlgControlPanel;
class ManagerApp;

/// \brief The Remote I/O window's road to the application object and the Control Panel.
class ProgramRemoteIoHost : public RemoteIoHost {
public:
    ProgramRemoteIoHost(ManagerApp& app, DlgControlPanel& panel);

    Moorwarden& Manager() override;
    std::vector<std::string> ControllerList() const override;
    int PollInterval() const override;
    void SetPollInterval(int seconds) override;
    void RaisePollNow() override;
    void SetRemoteIoShown(bool shown) override;
    QString StatusText() const override;
    void SetStatusText(const QString& text) override;
    // Not const, unlike the other queries about state, because it calls DoWaitCursor before it
    // answers.
    bool WaitCursorShown() override;
    bool FullMode() const override;
    bool ControlPanelVisible() const override;
    void ShowControlPanel() override;
    void ShowWindows(int showMask, int hideMask) override;
    void OpenHistory() override;
    void OpenProcess() override;
    int ShutDown(QWidget* questionParent) override;
    void EndProgram() override;
    void ConfigureController(const std::string& name, const std::string& addressText) override;

private:
    // Both are borrowed: the host must not outlive the application object or the panel.
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
