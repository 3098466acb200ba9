#pragma once
// The Remote I/O window: one tab per controller, the rows of its modules drawn by their plug-ins,
// refreshed after every poll. It drives the poll: its clock raises the poll-now flag when the
// seconds of the PC clock are a multiple of the poll interval.

#include <QDateTime>
#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QMenu;
class QPushButton;
class QTabBar;
class QTimer;

namespace vireloom {

class CListCtrlRemoteIO;
class Controller;
class IoModule;
class RemoteIoHost;

class DlgMonitorAndRemoteIO : public QDialog {
    Q_OBJECT
public:
    /// Context-menu commands: configure module i, change outputs of module i, configure the controller.
    static constexpr int CommandConfigureModule = 400;
    static constexpr int CommandChangeOutputs = 432;
    static constexpr int CommandConfigureController = 464;

    static QString Title() { return QStringLiteral("Vireloom Monitor and Remote I/O"); }
    static QString ReadyText() { return QStringLiteral("Ready...  (Right-click inside the list to open the context menu.)"); }

    explicit DlgMonitorAndRemoteIO(RemoteIoHost& host, QWidget* parent = nullptr);
    ~DlgMonitorAndRemoteIO() override;

    /// Tests set the clock the one-second timer reads.
    void SetClock(std::function<QDateTime()> now) { m_now = std::move(now); }

    CListCtrlRemoteIO* List() const { return m_list; }
    QTabBar* Tabs() const { return m_tabs; }
    QComboBox* PollIntervalCombo() const { return m_pollCombo; }

    /// The menu of a right click: module sub-menus and the controller item; null without a valid tab.
    QMenu* BuildContextMenu();

public slots:
    void OnRefresh(int kind);
    void OnPollDone();
    void OnUpdateStatus();
    void OnContextMenu(const QPoint& screenPosition);
    void OnCommand(int command);
    void OnTimer();
    void OnPollIntervalChanged(int item);
    void OnPollNow();
    void OnRebuildList();
    void OnListDoubleClicked(int row);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

public:
    /// Close, Escape and the window's close button: hide, or end the program in normal mode.
    void accept() override;
    void reject() override;

private:
    void BuildControls();
    void RebuildRecords();
    void RebuildTabs();
    void SetupColumns();
    int SelectedController() const;
    void ShowAddressTrouble(const Controller& record);
    bool DrawModules(int controller);
    bool DrawEachModule(int controller);
    bool DrawModule(int controller, int module);
    int DrawnBlockCount() const;
    void RunRefresh(int kind);
    void RestoreScroll(int topRow, int lastRow);
    void OnConfigureModule(int module);
    void OnChangeOutputs(int module);
    /// Runs a module's modal dialog on a copy of its record, the poll interval held at 60 meanwhile.
    void RunModuleDialog(int module, const std::function<void(const IoModule&)>& dialog);
    void OnConfigureController();
    template <typename Call>
    void WithPollIntervalHeld(Call call);
    void PostRefresh();
    void OnClose();
    void SetReadyStatus();
    static int ModuleNumberFromRemarks(const QString& remarks);

    RemoteIoHost& m_host;
    CListCtrlRemoteIO* m_list = nullptr;
    QComboBox* m_pollCombo = nullptr;
    QTabBar* m_tabs = nullptr;
    QPushButton* m_closeButton = nullptr;
    QLabel* m_statusText = nullptr;
    QLabel* m_pcTime = nullptr;
    QTimer* m_clockTimer = nullptr;
    std::vector<std::string> m_entries;
    std::function<QDateTime()> m_now;
    bool m_initialised = false;
    // A refresh can arrive while one runs (a poll ends while the password dialog or a plug-in's
    // dialog runs its own event loop): it is kept and run when the running one ends.
    bool m_refreshing = false;
    int m_pendingRefresh = -1;
    bool m_troubleShown = false; ///< the list holds the row of an unusable address, not a controller's rows
};

} // namespace vireloom
