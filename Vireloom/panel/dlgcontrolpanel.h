#pragma once

#include <QDialog>
#include <QEventLoop>
#include <QTimer>

#include <memory>

#include "core/panel/controlpanelcontroller.h"
#include "core/panel/controlpanelwindows.h"
#include "core/panel/historyexporter.h"
#include "core/panel/nameservice.h"
#include "trayicon.h"

class QListWidget;
class QMenu;
class QPushButton;

namespace vireloom {

class ActivityBox;
class CStaticLink;
class ControlPanelHost;
class HistoryView;
class PanelView;
class PanelViewFactory;
class ProcessView;
class RemoteIoView;

/// \brief The program's main window: the controller list, the buttons to every window, the
/// activity box and the tray icon. Its start-up (which window comes first) and its view routing
/// are its ControlPanelController's; the window does what that asks of its windows.
///
/// In normal mode it stays hidden behind the Remote I/O window; in full mode ("a") it is the
/// visible main window. It owns the three views and routes the windows' private messages: the
/// Post... calls may come from any thread, the other calls come on the user-interface thread.
class DlgControlPanel : public QDialog, public NameService, public HistoryExporter, private ControlPanelWindows {
    Q_OBJECT
public:
    /// Bits of the open-views set.
    enum OpenView {
        ViewRemoteIo = ControlPanelWindows::RemoteIo,
        ViewHistory = ControlPanelWindows::History,
        ViewProcess = ControlPanelWindows::Process
    };
    /// The tray icon's id.
    static constexpr int TrayIconId = 1;

    using StartupTimings = ControlPanelController::StartupTimings;

    DlgControlPanel(ControlPanelHost& host, PanelViewFactory& views, QWidget* parent = nullptr);
    ~DlgControlPanel() override;

    int Run();
    void Start();
    void EndRun(int result);
    void setStartupTimings(StartupTimings timings) { m_control.setStartupTimings(timings); }

    void FillControllerList() override;
    void AppendEventLine(const QString& text);
    int CloseChildDialogs();
    int ExportHistoryLog(int controllerIndex) override;
    int RebuildHistory(int flags) override { return OnRebuildHistory(flags); }
    bool ShutDown(QWidget* parent);
    void RemoveOpenView(int view);
    int openViews() const { return m_control.openViews(); }
    TrayIcon& trayIcon() { return m_trayIcon; }

    void PostRefreshView(int kind);
    void PostStatusText();
    void PostShowWindows(int show, int hide);

    void OnGetControllerNames(QStringList& names) override;
    void OnGetInputNames(const QString& controllerEntry, QStringList& names) override;
    void OnGetOutputNames(const QString& controllerEntry, QStringList& names) override;
    void OnGetLoggedNames(const QString& controllerEntry, QStringList& names) override;

signals:
    /// The program's run has ended with this result.
    void runEnded(int result);

public slots:
    void OnSetup();
    void OnReports();
    void OnRemoteIo();
    void OnHistory();
    void OnProcess();
    void OnHelp();
    void OnWebHelp();
    void OnOK();
    void OnRefresh(int kind);
    int OnRebuildHistory(int mask);
    void OnStatusText();
    void OnShowWindows(int show, int hide);
    void OnTrayNotify();
    void OnAbout();
    void OnExitProgram();
    void reject() override;

protected:
    void changeEvent(QEvent* event) override;

private:
    void buildWindow();
    QWidget* buildControllersGroup();
    QWidget* buildUtilitiesGroup();
    QWidget* buildViewsGroup();
    QWidget* buildHelpGroup();
    QPushButton* addButton(const QString& objectName, const QString& caption, void (DlgControlPanel::*handler)());
    void buildTrayMenu();
    void OnMinimize();
    void setControllerButtonsEnabled(bool enabled);
    PanelView* view(int bit) const;
    QWidget* windowOf(int window) const;
    int controllerOf(const QString& controllerEntry) const;

    // ControlPanelWindows: what the start-up and the routing do with the windows.
    bool Exists(int window) const override;
    bool IsShown(int window) const override;
    void Show(int window) override;
    void Hide(int window) override;
    void Raise(int window) override;
    void Refresh(int view, int kind) override;
    void PostRefresh(int view, int kind) override;
    bool TrayAvailable() const override;
    bool AskToConfigureEmptyList() override;
    void PostSetup() override;
    void StartStartupTimer(int milliseconds) override;
    void StopStartupTimer() override;

    ControlPanelHost& m_host;
    PanelViewFactory& m_viewFactory;
    CStaticLink* m_webLink = nullptr;
    std::unique_ptr<RemoteIoView> m_remoteIo;
    TrayIcon m_trayIcon;
    std::unique_ptr<HistoryView> m_history;
    std::unique_ptr<ProcessView> m_process;
    QListWidget* m_controllerList = nullptr;
    QPushButton* m_remoteIoButton = nullptr;
    QPushButton* m_historyButton = nullptr;
    QPushButton* m_reportsButton = nullptr;
    QPushButton* m_exitButton = nullptr;
    ActivityBox* m_activityBox = nullptr;
    QMenu* m_trayMenu = nullptr;
    QTimer m_startupTimer;
    ControlPanelController m_control;
    QEventLoop m_runLoop;
    bool m_runEnded = false;
    int m_runResult = 0;
};

} // namespace vireloom
