#pragma once

#include "core/history/historylistrows.h"
#include "core/history/historypaging.h"
#include "core/history/historytabs.h"
#include "graphsetupowner.h"
#include "historycontrols.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <vector>

class QTabBar;

namespace vireloom {

class GraphWnd;
class HistoryHost;

/// "Vireloom Controller Logs", the History window: one tab per controller, whose list shows four
/// consecutive records of its data log side by side, and one tab per graph of logged variables.
/// The user pages through the records, asks for a log sample now, makes and deletes graphs and
/// exports a controller's whole log.
///
/// Every read runs on the user-interface thread. While one is under way the window's commands,
/// tab changes and refreshes wait (the exchange holds the user's input, queued commands are kept
/// for after it), so nothing the read works on can go away beneath it.
class DlgControllerLog : public QDialog, public GraphSetupOwner {
    Q_OBJECT
public:
    static constexpr int kMaxGraphs = 16;
    /// Parts of a rebuild.
    enum RebuildFlag { RebuildTabs = 1, ReadLogInfo = 2, ReadLoggedNames = 4, ResetView = 8 };

    explicit DlgControllerLog(HistoryHost& host, QWidget* parent = nullptr);
    ~DlgControllerLog() override;

    /// \brief Rebuilds the parts in the flags; -1 no controllers or access refused, 0 the log
    /// information or the logged names not read, 1 done.
    int Rebuild(int flags);
    /// \brief Writes the controller's whole log to a file the user names: 1 saved whole, 0 nothing
    /// done (no such controller, access refused, cancelled), -1 failed.
    int ExportLog(int controllerIndex);
    /// \brief Ends an open Y-axis format dialog of this window with Cancel; 1.
    int CloseFormatYDialog(int unused = 0);
    /// \brief A refresh asked from outside (the Control Panel, the window itself): non-zero
    /// rebuilds first. Waits while a read is under way.
    void OnRefresh(int kind);
    /// \brief The new-graph dialog's controller change: shows its tab, then rebuilds (6).
    int OnControllerChanged(int controllerIndex) override;

    /// \brief A page fetched, or a graph pane's status text (queued).
    Q_INVOKABLE void OnLogProgress(const QString& text);
    /// \brief A graph pane's context-menu command (queued; ids in graphcommand.h).
    Q_INVOKABLE void OnGraphCommand(int command);

    int GraphCount() const { return static_cast<int>(m_graphs.size()); }
    GraphWnd* Graph(int graph) const;
    /// \brief The graph of the selected tab, or -1.
    int GetCurrentGraph() const;
    /// \brief The controller a tab shows (a graph tab: its graph's), or -1.
    int GetControllerOfTab(int tab) const;
    bool IsBusy() const { return m_busy > 0; }

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void changeEvent(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct GraphSlot {
        GraphWnd* graph;
        QString name;
    };
    /// What the window reads of a controller record, in one burst under the records lock.
    struct Facts {
        bool valid = false;
        bool informationValid = false;
        int records = 0;
        int loggedCount = 0;
        int position = 0;
        QString name;
        QString address;
    };

    HistoryControls::Commands ControlCommands();
    QTabBar* Tabs() const;
    void ApplyWindowMode();

    // Commands from the buttons, the graph panes and the window's own refreshes.
    void Command(const std::function<void()>& action);
    template <typename Work> auto Working(Work&& work);
    void EndWork();
    void RunInCollection(int controllerIndex, const std::function<void()>& work);

    int EnsureControllers();
    void PollWhenUnknown(int controllerIndex);
    void RebuildTabRow();
    int ReadLogInformation(int controllerIndex);
    int ReadListRows(int controllerIndex);
    void ResetHistoryList();
    int ShowLogHistory();
    void OnTabRefresh(int kind);
    void UpdateControls(bool busy);
    void OnStep(HistoryPaging::Step step);
    void OnTabChange();
    void OnRefreshButton();
    void OnRebuildButton();
    void OnLogNow();
    int RequestLogNow(const Facts& facts);
    void OnNewGraph();
    bool MakeGraph(const QString& entry, const QStringList& variables, const QString& name);
    void OnExportOrDelete();
    void DeleteGraph(int graph);
    void ShowOnly(GraphWnd* graph);
    void OnClose();
    void OnClockTick();
    void OnAreaResized();

    Facts FactsOf(int controllerIndex) const;
    int SelectedController() const;
    void SetStatus(const QString& text);

    HistoryHost& m_host;
    HistoryTabs m_tabs;
    HistoryListRows m_rows;
    std::vector<GraphSlot> m_graphs;
    bool m_initialised = false;
    bool m_firstShown = false;
    bool m_collecting = false;
    int m_pageCounter = 0;
    int m_busy = 0;
    std::vector<std::function<void()>> m_waiting;
    QTimer m_clock;
    QTimer* m_resizeSettled = nullptr;

    HistoryControls m_controls;
};

} // namespace vireloom
