/*
 * Declares the adapter through which the History window reaches the application and the Control
 * Panel without knowing either class.
 */
#pragma once

#include "history/historyhost.h"

namespace vireloom {

// Forward declarations are enough here, since the class holds only references; the source file
// includes the full types.
class DlgControlPanel;
class ManagerApp;

/// \brief The History window's road to the application object and the Control Panel.
class ProgramHistoryHost : public HistoryHost {
public:
    ProgramHistoryHost(ManagerApp& app, DlgControlPanel& panel);

    Moorwarden& Manager() override;
    NameService& Names() override;
    bool FullMode() const override;
    QString LogFolder() const override;
    int Transact(const std::string& addressText, const std::string& request, std::string& reply, int timeoutMs,
                 int tries) override;
    void LogEvent(const QString& text) override;
    void BeginWaitCursor() override;
    void EndWaitCursor() override;
    void WindowClosed() override;
    void ShowWindows(int showMask, int hideMask) override;

private:
    // Neither object is owned, and both must outlive this host.
    ManagerApp& m_app;
    DlgControlPanel& m_panel;
};

} // namespace vireloom
