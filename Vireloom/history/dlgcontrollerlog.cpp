/*
 * Runs the window that shows controller logs, as a list of records on one tab per controller and
 * as graphs on the tabs behind them. Tab changes, refreshes and graph commands go through
 * Command(), which starts an action only when no other work is running and otherwise keeps it for
 * later. A full list refresh first rebuilds (tabs, log information, variable names) and then reads
 * the records from the controller's history position on. m_tabs maps tab numbers to controllers
 * and graphs, so it must change together with the tab bar and m_graphs.
 */
#include "dlgcontrollerlog.h"

#include "core/access/accesslevel.h"
#include "core/product/helptopics.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"
#include "core/protocol/latin1.h"
#include "core/reads/logrecord.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "core/records/userinputhold.h"
#include "dlgformaty.h"
#include "dlgselectgraphvars.h"
#include "graphcommand.h"
#include "graphwnd.h"
#include "historycontrols.h"
#include "historyexport.h"
#include "historyhost.h"
#include "historylist.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

#include <QCloseEvent>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTime>

namespace vireloom {

namespace {

const QString kReady = QStringLiteral("Ready...");
const QString kHistoryCaption = QStringLiteral("Vireloom - History");
const QString kErrorCaption = QStringLiteral("Vireloom -- Error");
constexpr int kLogNowTimeoutMs = 3000;
constexpr int kLogNowTries = 3;
constexpr int kLogNowAsks = 3;
// A resize refreshes the list once the user has stopped dragging, not at every step of the drag.
constexpr int kResizeSettleMs = 200;
constexpr int kPollEverything = RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshModuleValues
                                | RefreshModuleConfig | RefreshInformation;

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

// Every command runs as one piece of work: the exchanges it makes hold the user's input back, and
// what arrives queued meanwhile waits until the work is done.
template <typename Work>
auto DlgControllerLog::Working(Work&& work)
{
    // The guard is destroyed before the hold, so EndWork() runs while input is still held back,
    // also when work() throws. Calls may nest: the count reaches zero only as the outermost one
    // ends. The deduced return type needs this body to stand above its callers.
    const UserInputHold hold;
    ++m_busy;
    const auto done = qScopeGuard([this] { EndWork(); });
    return work();
}

DlgControllerLog::DlgControllerLog(HistoryHost& host, QWidget* parent)
    : QDialog(parent), m_host(host), m_controls(*this, ControlCommands())
{
    setObjectName(QStringLiteral("historyWindow"));
    setWindowTitle(QStringLiteral("Vireloom Controller Logs"));
    connect(Tabs(), &QTabBar::currentChanged, this, [this] { Command([this] { OnTabChange(); }); });
    m_controls.GraphArea()->installEventFilter(this);
    ApplyWindowMode();
    m_resizeSettled = new QTimer(this);
    m_resizeSettled->setObjectName(QStringLiteral("resizeSettled"));
    m_resizeSettled->setSingleShot(true);
    m_resizeSettled->setInterval(kResizeSettleMs);
    connect(m_resizeSettled, &QTimer::timeout, this, [this] { Command([this] { OnTabChange(); }); });
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, &DlgControllerLog::OnClockTick);
    m_clock.start();
    // Set last: ApplyWindowMode() above can resize the graph area and so reach OnAreaResized()
    // before m_resizeSettled is made, and this flag keeps it from starting the timer.
    m_initialised = true;
}

DlgControllerLog::~DlgControllerLog()
{
    // Deleted before the members and child widgets go, since each graph was made with this window
    // and its graph area.
    for (const GraphSlot& slot : m_graphs)
        delete slot.graph;
}

// Called while m_controls is still being constructed, so it may only capture this; the handlers
// use the finished window when they run later.
HistoryControls::Commands DlgControllerLog::ControlCommands()
{
    HistoryControls::Commands commands;
    commands.run = [this](const std::function<void()>& action) { Command(action); };
    commands.step = [this](HistoryPaging::Step step) { OnStep(step); };
    commands.refresh = [this] { OnRefreshButton(); };
    commands.rebuild = [this] { OnRebuildButton(); };
    commands.logNow = [this] { OnLogNow(); };
    commands.newGraph = [this] { OnNewGraph(); };
    commands.exportOrDelete = [this] { OnExportOrDelete(); };
    commands.help = [this] { HelpPages::Open(this, HelpTopics::History); };
    commands.close = [this] { OnClose(); };
    return commands;
}

QTabBar* DlgControllerLog::Tabs() const
{
    return m_controls.TabBar();
}

// Full Control Panel mode keeps the window at its size, without minimise, maximise or close.
void DlgControllerLog::ApplyWindowMode()
{
    // The larger of the two in each direction: a hint of 700 x 500 gives 780 x 500. This is also
    // the smallest size the user can drag to.
    resize(sizeHint().expandedTo(QSize(780, 440)));
    setMinimumSize(size());
    // Changing the flags of a visible window hides it, so this belongs before the first show.
    if (m_host.FullMode()) {
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
        setFixedSize(size());
    } else {
        setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinMaxButtonsHint
                       | Qt::WindowCloseButtonHint);
    }
}

// Runs the action at once when nothing is in progress, otherwise keeps a copy for EndWork(). An
// action may therefore run after its caller has returned and must capture by value what it needs.
void DlgControllerLog::Command(const std::function<void()>& action)
{
    if (m_busy > 0) {
        m_waiting.push_back(action);
        return;
    }
    Working(action);
}

void DlgControllerLog::EndWork()
{
    // Only the end of the outermost work hands out the waiting actions.
    if (--m_busy > 0 || m_waiting.empty())
        return;
    // Through the event loop, so that the hold of the work now ending is released before the next
    // action starts.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::function<void()>> waiting;
        // Taken out first, because Command() may push into m_waiting during the loop. With A and B
        // taken, an action that arrives while A runs waits for a later round, after B.
        waiting.swap(m_waiting);
        for (const auto& action : waiting)
            Command(action);
    });
}

// A long read of the controller's log: its pages' progress in the status line, the buttons off.
void DlgControllerLog::RunInCollection(int controllerIndex, const std::function<void()>& work)
{
    Moorwarden& manager = m_host.Manager();
    // An index of no controller, such as the -1 from OnRefreshButton(), still counts pages and
    // turns the buttons off, but no record is given a progress window.
    Controller* record = manager.IsValidIndex(controllerIndex) ? &manager.GetController(controllerIndex) : nullptr;
    if (record != nullptr)
        record->SetProgressWindow(this);
    m_pageCounter = 0;
    m_collecting = true;
    UpdateControls(true);
    // Undone on every way out, also when the work throws. It stands before Working(), so the
    // buttons come back only after the work has ended.
    const auto done = qScopeGuard([&] {
        if (record != nullptr)
            record->SetProgressWindow(nullptr);
        m_collecting = false;
        UpdateControls(false);
    });
    Working(work);
}

// Copies what the window needs under the read lock, so that callers can show boxes or talk to the
// controller with no lock held. The result is a snapshot: after a request to the controller it has
// to be fetched again. An index of no controller gives default Facts, which callers tell by valid
// or by the counts.
DlgControllerLog::Facts DlgControllerLog::FactsOf(int controllerIndex) const
{
    Moorwarden& manager = m_host.Manager();
    if (!manager.IsValidIndex(controllerIndex))
        return {};
    const auto lock = manager.ReadLock();
    const Controller& record = manager.GetController(controllerIndex);
    return Facts{true,
                 record.InformationValid(),
                 record.Geometry().recordCount,
                 record.Geometry().loggedCount,
                 record.HistoryPosition(),
                 latin1(record.Name()),
                 latin1(record.AddressText())};
}

GraphWnd* DlgControllerLog::Graph(int graph) const
{
    // Any index outside the list gives null, so callers may pass the -1 that stands for no graph.
    return graph >= 0 && graph < GraphCount() ? m_graphs[static_cast<size_t>(graph)].graph : nullptr;
}

int DlgControllerLog::GetCurrentGraph() const
{
    const int graph = m_tabs.GraphOf(Tabs()->currentIndex());
    return Graph(graph) != nullptr ? graph : -1;
}

int DlgControllerLog::GetControllerOfTab(int tab) const
{
    // A graph tab stands for the controller whose log it draws, so Rebuild and Log Now have a
    // target there too. The result is -1 when the tab has neither.
    if (const int controller = m_tabs.ControllerOf(tab); controller >= 0)
        return controller;
    const GraphWnd* graph = Graph(m_tabs.GraphOf(tab));
    return graph != nullptr ? graph->ControllerIndex() : -1;
}

int DlgControllerLog::SelectedController() const
{
    return GetControllerOfTab(Tabs()->currentIndex());
}

void DlgControllerLog::SetStatus(const QString& text)
{
    m_controls.SetStatus(text);
}

int DlgControllerLog::Rebuild(int flags)
{
    // Gives -1 without a controller or read access, 0 when the log information or the names cannot
    // be read, and otherwise 1, also for a controller that logs no variables. OnTabRefresh() goes
    // on to the records only after 1.
    return Working([this, flags] {
        if (EnsureControllers() < 0)
            return -1;
        Moorwarden& manager = m_host.Manager();
        const int selected = SelectedController();
        PollWhenUnknown(manager.IsValidIndex(selected) ? selected : 0);
        // A changed controller count would leave tabs naming other controllers or none.
        if ((flags & RebuildTabs) != 0 || m_tabs.ControllerCount() != manager.Count())
            RebuildTabRow();
        // Asked again, because a rebuilt tab row selects tab 0: the controller chosen before the
        // rebuild may no longer be the selected one.
        int controller = SelectedController();
        if (!manager.IsValidIndex(controller))
            controller = 0;
        if (manager.GetController(controller).CheckAccess(AccessReadValues) == 0)
            return -1;
        if ((flags & ResetView) != 0) {
            manager.GetController(controller).SetHistoryPosition(0);
            ResetHistoryList();
            m_firstShown = false;
            // A view reset follows a log reset, of a controller it does not name: every cached page may
            // hold erased records, which still decode.
            manager.InvalidateLogImage(-1, -1);
        }
        if ((flags & ReadLogInfo) != 0) {
            if (const int result = ReadLogInformation(controller); result >= 0)
                return result;
            if ((flags & ReadLoggedNames) != 0 && ReadListRows(controller) == 0)
                return 0;
        }
        SetStatus(kReady);
        UpdateControls(false);
        return 1;
    });
}

int DlgControllerLog::EnsureControllers()
{
    Moorwarden& manager = m_host.Manager();
    // Loads the list only when it is empty, so controllers already known keep their state.
    if (manager.Count() == 0)
        manager.LoadFromList(1);
    if (manager.Count() > 0)
        return 1;
    // Tabs of controllers that are gone are dropped before the message; the graph tabs stay.
    if (m_tabs.ControllerCount() != 0)
        RebuildTabRow();
    // Rebuild() can also run while the window is hidden, and then no box comes up.
    if (isVisible())
        MessageBox::show(this, MessageBox::Icon::Information, QStringLiteral("Vireloom Data Log History"),
                         QStringLiteral("Current list of controllers is empty.\r\n\r\nPlease add controllers to the list."));
    return -1;
}

void DlgControllerLog::PollWhenUnknown(int controllerIndex)
{
    if (FactsOf(controllerIndex).informationValid)
        return;
    SetStatus(QStringLiteral("Network manager is building the databases..."));
    m_host.BeginWaitCursor();
    m_host.Manager().Poll(kPollEverything);
    m_host.EndWaitCursor();
}

void DlgControllerLog::RebuildTabRow()
{
    SetStatus(QStringLiteral("Rebuilding tabs..."));
    // Without this, each removal and insertion that moves the selection would ask for
    // OnTabChange() while the row is half built. The callers carry on with the new selection
    // themselves.
    const QSignalBlocker quiet(Tabs());
    while (Tabs()->count() > 0)
        Tabs()->removeTab(0);
    Moorwarden& manager = m_host.Manager();
    // Controllers come first, then graphs, in the same order as the tabs added below: 3
    // controllers and 2 graphs take tabs 0 to 2 and 3 to 4.
    m_tabs.Rebuild(manager.Count(), GraphCount());
    for (int controller = 0; controller < manager.Count(); ++controller) {
        const Facts facts = FactsOf(controller);
        Tabs()->addTab(facts.address + QStringLiteral(" (") + facts.name + QLatin1Char(')'));
    }
    // The graphs keep their windows; their tabs come back behind the controllers'.
    for (const GraphSlot& slot : m_graphs)
        Tabs()->addTab(slot.name);
    Tabs()->setCurrentIndex(0);
    // Follows the selection of tab 0, since it also sets the history position of the selected
    // controller back to 0.
    ResetHistoryList();
    ShowOnly(nullptr);
}

// -1 when the rebuild goes on, else its result.
int DlgControllerLog::ReadLogInformation(int controllerIndex)
{
    SetStatus(QStringLiteral("Collecting logged data from the controller..."));
    if (m_host.Manager().GetController(controllerIndex).RequestLogInfo() == 0) {
        MessageBox::show(this, MessageBox::Icon::Information, kHistoryCaption,
                         QStringLiteral("Cannot retrieve log information.\r\n\r\nThe controller may be busy."));
        return 0;
    }
    // Taken after the request, so that the counts tested below are not those from before it.
    const Facts facts = FactsOf(controllerIndex);
    if (facts.loggedCount < 1) {
        if (isVisible())
            MessageBox::show(this, MessageBox::Icon::Information, kHistoryCaption,
                             QStringLiteral("The list of logged variables is empty.\r\n\r\nUse the \"Setup\" dialog "
                                            "to add variables to the list."));
        return 1;
    }
    // An empty log does not stop the rebuild: the names are still read, so the list can show its
    // variables without records.
    if (facts.records < 1) {
        if (isVisible())
            MessageBox::show(this, MessageBox::Icon::Information, kHistoryCaption,
                             QStringLiteral("The log is empty.\r\n\r\nClick \"Log Now\" or wait for new data to be "
                                            "logged."));
        ShowOnly(nullptr);
    }
    return -1;
}

int DlgControllerLog::ReadListRows(int controllerIndex)
{
    SetStatus(QStringLiteral("Updating variable names..."));
    Controller& record = m_host.Manager().GetController(controllerIndex);
    std::vector<std::string> names;
    // The names at hand are used first. Only when there are none is the log information updated
    // and the names asked for once more; whether that worked is told by the list being empty or
    // not.
    if (record.GetLoggedNames(names) == 0) {
        record.Update(RefreshLogInfo);
        record.GetLoggedNames(names);
    }
    if (names.empty()) {
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot read logged variables.\r\n\r\nThe controller may be busy.  Please "
                                           "try again."));
        return 0;
    }
    // Looks up the module that carries each logged name. The read lock covers only the copying of
    // the module's name, and a variable found on no module keeps an empty one.
    m_rows.Build(names, FactsOf(controllerIndex).loggedCount, [&record](const std::string& name) {
        HistoryListRows::Carrier carrier;
        record.FindVariable(name, carrier.firstModule, carrier.flags);
        if (carrier.firstModule >= 0) {
            const auto lock = record.Manager().ReadLock();
            carrier.moduleName = record.Module(carrier.firstModule).Name();
        }
        return carrier;
    });
    m_controls.List()->SetRows(m_rows);
    record.SetLogVariableNames(names);
    return 1;
}

void DlgControllerLog::ResetHistoryList()
{
    m_rows.Clear();
    m_controls.List()->ResetColumns();
    if (const int controller = SelectedController(); m_host.Manager().IsValidIndex(controller))
        m_host.Manager().GetController(controller).SetHistoryPosition(0);
}

// Fills the list's record columns from the history position on. It gives -1 only when there is no
// controller to read; records that cannot be read still give 0.
int DlgControllerLog::ShowLogHistory()
{
    const int controller = SelectedController();
    if (Tabs()->count() == 0 || !m_host.Manager().IsValidIndex(controller))
        return -1;
    SetStatus(QStringLiteral("Requesting logged historical data..."));
    m_host.BeginWaitCursor();
    Controller& record = m_host.Manager().GetController(controller);
    const int position = FactsOf(controller).position;
    // Column k shows record position + k: from position 10 the columns hold records 10, 11, 12 and
    // so on. One that fails is marked as missing and the others are still read.
    for (int k = 0; k < HistoryList::kRecordColumns; ++k) {
        LogRecord line;
        if (record.ReadLogRecord(position + k, line.year, line.month, line.day, line.hour, line.minute, line.values) < 0) {
            m_controls.List()->ShowMissingRecord(k, m_rows);
            continue;
        }
        // The first column gives the date, month first: 3, 7 and 24 become 03/07/24.
        if (k == 0)
            m_controls.SetRecordDate(TwoDigits(line.month) + QLatin1Char('/') + TwoDigits(line.day) + QLatin1Char('/')
                                  + TwoDigits(line.year));
        m_controls.List()->ShowRecord(k, line, m_rows);
    }
    m_host.EndWaitCursor();
    SetStatus(kReady);
    return 0;
}

void DlgControllerLog::OnRefresh(int kind)
{
    Command([this, kind] { OnTabRefresh(kind); });
}

void DlgControllerLog::OnTabRefresh(int kind)
{
    // Kind 0 only reads the records again; any other kind rebuilds tabs, log information and names
    // before that.
    if (!m_initialised)
        return;
    if (m_tabs.GraphOf(Tabs()->currentIndex()) >= 0) {
        // A graph tab keeps its view, unless the controllers changed beneath the tab row.
        if (m_tabs.ControllerCount() == m_host.Manager().Count())
            return;
        // The count of controllers no longer matches the tabs, so a full rebuild is forced even
        // when only the records were asked for.
        kind = 1;
    }
    m_controls.ShowListLabels();
    // Noted before Rebuild() replaces the rows, and brought back once the records are shown.
    const HistoryList::View view = m_controls.List()->RowsInView();
    SetStatus(QStringLiteral("Requesting controller data logging information..."));
    if (kind != 0 && Rebuild(RebuildTabs | ReadLogInfo | ReadLoggedNames) < 1)
        return;
    SetStatus(QStringLiteral("Requesting logged historical data..."));
    if (ShowLogHistory() == -1)
        m_host.LogEvent(QStringLiteral("(ShowLogHistory : -1)"));
    m_controls.List()->BringBack(view);
    SetStatus(kReady);
}

void DlgControllerLog::UpdateControls(bool busy)
{
    // On a graph tab these are the facts of the graph's controller. Without a valid controller the
    // list's buttons stay as they are.
    const Facts facts = FactsOf(SelectedController());
    if (GraphWnd* graph = Graph(GetCurrentGraph())) {
        int month = 0;
        int day = 0;
        graph->GetLastRecordDate(1, month, day);
        m_controls.EnableForGraph(month, day, busy, facts.records > 0);
        return;
    }
    if (facts.valid)
        m_controls.EnableForList(facts.records, facts.position, busy);
}

void DlgControllerLog::OnStep(HistoryPaging::Step step)
{
    using Step = HistoryPaging::Step;
    const int controller = SelectedController();
    if (!m_host.Manager().IsValidIndex(controller))
        return;
    // The same buttons serve both kinds of tab: on a graph they zoom and scroll, on the list they
    // move the history position.
    if (GraphWnd* graph = Graph(GetCurrentGraph())) {
        switch (step) {
        case Step::Older: graph->Zoom(-1); break;
        case Step::Newer: graph->Zoom(1); break;
        case Step::PageOlder: graph->Scroll(-1); break;
        case Step::PageNewer: graph->Scroll(1); break;
        case Step::Oldest: graph->Scroll(-100); break;
        case Step::Newest: graph->Scroll(100); break;
        }
    } else {
        // Each of "<<" and ">>" uses up only the Shift state of its own last press.
        const bool shift = m_controls.TakeShift(step);
        const Facts facts = FactsOf(controller);
        m_host.Manager().GetController(controller).SetHistoryPosition(
            HistoryPaging::Apply(step, facts.records, facts.position, shift));
    }
    UpdateControls(false);
    // Queued, so this step ends first. The refresh then reads the records at the new position; on
    // a graph tab it normally changes nothing.
    QMetaObject::invokeMethod(this, [this] { OnRefresh(0); }, Qt::QueuedConnection);
}

// Runs after a change of tab and also when a resize has settled, so it must be able to run again
// for the same tab.
void DlgControllerLog::OnTabChange()
{
    const int tab = Tabs()->currentIndex();
    if (m_tabs.GraphOf(tab) >= 0) {
        UpdateControls(false);
        ShowOnly(Graph(GetCurrentGraph()));
        return;
    }
    if (tab < 0)
        return;
    m_controls.ShowListLabels();
    ShowOnly(nullptr);
    Rebuild(ReadLogInfo | ReadLoggedNames);
    // Kind 0, as Rebuild() has just read the log information and names; another kind would read
    // them a second time.
    OnTabRefresh(0);
    UpdateControls(false);
    m_controls.List()->viewport()->update();
}

// Shows either the list (for null) or one graph, and hides the rest, as they all share the same
// area.
void DlgControllerLog::ShowOnly(GraphWnd* shown)
{
    m_controls.List()->setVisible(shown == nullptr);
    for (const GraphSlot& slot : m_graphs)
        slot.graph->setVisible(slot.graph == shown);
}

void DlgControllerLog::OnRefreshButton()
{
    Rebuild(ReadLogInfo | ReadLoggedNames);
    // Every graph is refreshed, not only the one in front, and they may belong to different
    // controllers, so no single one is named here.
    RunInCollection(-1, [this] {
        for (const GraphSlot& slot : m_graphs)
            slot.graph->Refresh(true);
    });
    UpdateControls(false);
    OnTabRefresh(0);
}

void DlgControllerLog::OnRebuildButton()
{
    const int controller = SelectedController();
    if (!m_host.Manager().IsValidIndex(controller))
        return;
    // This is the difference from a refresh: all cached log pages of the controller are dropped
    // first, so the reads below must fetch them again.
    m_host.Manager().InvalidateLogImage(controller, -1);
    Rebuild(ReadLogInfo | ReadLoggedNames);
    RunInCollection(controller, [this] {
        for (const GraphSlot& slot : m_graphs)
            slot.graph->Refresh(true);
    });
    UpdateControls(false);
    OnTabRefresh(0);
}

void DlgControllerLog::OnLogNow()
{
    const Facts facts = FactsOf(SelectedController());
    if (!facts.valid)
        return;
    Controller& record = m_host.Manager().GetController(SelectedController());
    // Logging a record needs the log/program level, while showing the log needs only the level for
    // reading values.
    if (record.CheckAccess(AccessLogProgram) == 0)
        return;
    if (!RequestLogNow(facts)) {
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot log data.\r\n\r\nThe controller may be busy.  Please try again."));
        return;
    }
    m_host.BeginWaitCursor();
    // Read again before the page is worked out, because the record just logged is now the newest
    // one. Without this information the page stays -1.
    const bool read = record.RequestLogInfo() != 0;
    // Only the page of the newest record changed; the rest of the image stays cached.
    const int page = read ? record.RecordPage(0) : -1;
    m_host.EndWaitCursor();
    if (!read)
        MessageBox::warning(this, QStringLiteral("Vireloom"),
                            QStringLiteral("Cannot get log information.\r\n\r\nThe controller may be busy.  Please "
                                           "try again."));
    record.InvalidateLogPage(page);
    OnRefreshButton();
}

int DlgControllerLog::RequestLogNow(const Facts& facts)
{
    const std::string address = latin1Bytes(facts.address);
    m_host.BeginWaitCursor();
    std::string reply;
    // Stops at the first OK and asks at most three times, each ask with its own three tries. The
    // reply is emptied each time, so that an earlier answer is not taken for the new one.
    for (int ask = 0; ask < kLogNowAsks && !ControllerReplies::isOk(reply); ++ask) {
        reply.clear();
        m_host.Transact(address, ControllerRequests::logNow(), reply, kLogNowTimeoutMs, kLogNowTries);
    }
    m_host.EndWaitCursor();
    return ControllerReplies::isOk(reply) ? 1 : 0;
}

void DlgControllerLog::OnNewGraph()
{
    if (GraphCount() >= kMaxGraphs) {
        MessageBox::warning(this, QStringLiteral("Vireloom -- Log Graphs"), QStringLiteral("Graph limit is reached."));
        return;
    }
    DlgSelectGraphVars dialog(m_host.Names(), m_host.Manager(), *this, this);
    // Only a suggestion: with two graphs it is "graph 3". A name may occur twice after a removal,
    // as graphs are found by index and not by name.
    dialog.SetGraphName(QStringLiteral("graph %1").arg(GraphCount() + 1));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QStringList variables;
    dialog.GetGraphedVariables(variables);
    MakeGraph(dialog.ControllerEntry(), variables, dialog.GraphName());
}

bool DlgControllerLog::MakeGraph(const QString& entry, const QStringList& variables, const QString& name)
{
    // The controller box takes typed text: an entry may name no controller of the list.
    const int controller = m_host.Manager().FindEntry(latin1Bytes(entry));
    if (controller < 0) {
        MessageBox::warning(this, kErrorCaption, QStringLiteral("The controller is not in the list of controllers."));
        return false;
    }
    // Three records are refused and four are enough. This is tested before the graph is made, so a
    // refusal has nothing to undo.
    if (FactsOf(controller).records < 4) {
        MessageBox::warning(this, kErrorCaption, QStringLiteral("The controller does not have enough records to graph."));
        return false;
    }
    const QRect area = m_controls.GraphArea()->rect();
    auto* graph = new GraphWnd(m_host.Manager(), this, m_controls.GraphArea());
    graph->setGeometry(area.adjusted(5, 5, -5, -5));
    SetStatus(QStringLiteral("Collecting data to graph..."));
    RunInCollection(controller, [&] { graph->Create(entry, variables); });
    // Added only once its data is collected, and before its tab exists, so that the new tab finds
    // its window.
    m_graphs.push_back({graph, name});
    const int tab = m_tabs.AddGraph();
    {
        // Inserting and selecting the tab would otherwise ask for OnTabChange(); the lines below
        // show the graph themselves.
        const QSignalBlocker quiet(Tabs());
        Tabs()->insertTab(tab, name);
        Tabs()->setCurrentIndex(tab);
    }
    graph->Layout(area, true);
    SetStatus(kReady);
    ShowOnly(graph);
    UpdateControls(false);
    return true;
}

void DlgControllerLog::OnExportOrDelete()
{
    // One button does both: on a graph tab it removes the graph, on a controller's tab it exports
    // the log.
    if (const int graph = GetCurrentGraph(); graph >= 0) {
        DeleteGraph(graph);
        return;
    }
    if (const int controller = m_tabs.ControllerOf(Tabs()->currentIndex()); controller >= 0)
        ExportLog(controller);
}

void DlgControllerLog::DeleteGraph(int graph)
{
    const int tab = m_tabs.TabOf(HistoryTabs::Kind::Graph, graph);
    const QString label = Tabs()->tabText(tab).left(255);
    if (!MessageBox::askYesNo(this, QStringLiteral("Vireloom : Confirm"),
                              QStringLiteral("Do you want to remove the graph \"%1\" ?").arg(label),
                              MessageBox::Icon::Question, QMessageBox::No))
        return;
    // The window goes before its slot, which holds the only pointer used to delete it. Later
    // graphs move down by one: with graphs 0, 1 and 2, removing 1 makes the last one graph 1.
    delete m_graphs[static_cast<size_t>(graph)].graph;
    m_graphs.erase(m_graphs.begin() + graph);
    {
        // Removing the tab moves the selection; blocked, so that nothing reacts before tab 0 is
        // chosen.
        const QSignalBlocker quiet(Tabs());
        Tabs()->removeTab(m_tabs.RemoveGraph(graph));
        if (Tabs()->count() == 0)
            return;
        Tabs()->setCurrentIndex(0);
    }
    // Called by hand, as the signal was blocked, and after the blocker has gone.
    OnTabChange();
}

int DlgControllerLog::ExportLog(int controllerIndex)
{
    // The outer Working() covers the whole export with its dialogs, while the exporter wraps only
    // its long reads in RunInCollection(), which nests inside.
    return Working([this, controllerIndex] {
        HistoryExport exporter(m_host.Manager(), this, m_host.LogFolder());
        return exporter.Run(controllerIndex, [this](int controller, const std::function<void()>& work) {
            RunInCollection(controller, work);
        });
    });
}

int DlgControllerLog::CloseFormatYDialog(int)
{
    // Finds the dialogs at any depth below this window. They are rejected and not deleted, so a
    // caller waiting in exec() gets its result.
    for (DlgFormatY* dialog : findChildren<DlgFormatY*>())
        dialog->reject();
    return 1;
}

int DlgControllerLog::OnControllerChanged(int controllerIndex)
{
    if (const int tab = m_tabs.TabOf(HistoryTabs::Kind::Controller, controllerIndex); tab >= 0) {
        // Blocked, so that the rebuild runs once, directly, and its result can be returned. A
        // controller without a tab leaves the selection alone, and the rebuild is then for the
        // current tab.
        const QSignalBlocker quiet(Tabs());
        Tabs()->setCurrentIndex(tab);
    }
    return Rebuild(ReadLogInfo | ReadLoggedNames);
}

void DlgControllerLog::OnLogProgress(const QString& text)
{
    if (!m_collecting) {
        SetStatus(text);
        return;
    }
    // Each report during a collection counts as one page of 1 K: the third one shows "3K / 64 K".
    ++m_pageCounter;
    SetStatus(QStringLiteral("Collecting logged data...  %1  (%2K / 64 K)").arg(text, QString::number(m_pageCounter)));
}

void DlgControllerLog::OnGraphCommand(int command)
{
    // Through Command(), since a graph may ask while other work is running; the request then waits
    // its turn. Removal uses the shared button handler, which acts on the tab in front.
    switch (command) {
    case GraphRefresh: Command([this] { OnRefreshButton(); }); break;
    case GraphRebuild: Command([this] { OnRebuildButton(); }); break;
    case GraphLogNow: Command([this] { OnLogNow(); }); break;
    case GraphNewGraph: Command([this] { OnNewGraph(); }); break;
    case GraphRemove: Command([this] { OnExportOrDelete(); }); break;
    default: break;
    }
}

// Every show and hide refreshes the list; the first show (and the first after a view reset) starts
// from a fresh image of the log and rebuilds. Queued, so the window is drawn before it reads.
void DlgControllerLog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    UpdateControls(false);
    const bool first = !m_firstShown;
    if (first)
        m_host.Manager().InvalidateLogImage(SelectedController(), -1);
    // Set at once and not in the queued call, so a second show before that call does not count as
    // a first one; the call keeps its own copy of first.
    m_firstShown = true;
    QMetaObject::invokeMethod(this, [this, first] { OnRefresh(first ? 1 : 0); }, Qt::QueuedConnection);
}

void DlgControllerLog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    UpdateControls(false);
    QMetaObject::invokeMethod(this, [this] { OnRefresh(0); }, Qt::QueuedConnection);
}

// Minimising hands over to the Remote I/O window instead: only the tray icon brings it back.
void DlgControllerLog::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    if (event->type() == QEvent::WindowStateChange && isMinimized()) {
        // Sends another state change, but the window is then no longer minimised, so this branch
        // is not entered again.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        m_host.ShowWindows(1, 2);
    } else if (event->type() == QEvent::ActivationChange) {
        m_controls.List()->viewport()->update();
    }
}

void DlgControllerLog::closeEvent(QCloseEvent* event)
{
    m_host.WindowClosed();
    QDialog::closeEvent(event);
}

void DlgControllerLog::OnClose()
{
    // accept() hides the dialog without a close event, so the host is told here as well as in
    // closeEvent().
    m_host.WindowClosed();
    accept();
}

bool DlgControllerLog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_controls.GraphArea() && event->type() == QEvent::Resize)
        OnAreaResized();
    // The event is only watched: the base class lets it through, so the area still handles its own
    // resize.
    return QDialog::eventFilter(watched, event);
}

void DlgControllerLog::OnAreaResized()
{
    const QRect area = m_controls.GraphArea()->rect();
    // The geometry follows every step of a drag, while the log is read only after it.
    m_controls.List()->setGeometry(area);
    for (const GraphSlot& slot : m_graphs)
        slot.graph->Layout(area, false);
    ShowOnly(Graph(GetCurrentGraph())); // a graph laid out shows itself
    // Starting a running timer begins its 200 ms anew, so it fires once, after the last step.
    if (m_initialised && isVisible())
        m_resizeSettled->start();
}

void DlgControllerLog::OnClockTick()
{
    if (isVisible())
        m_controls.SetPcTime(QStringLiteral("    (PC time is %1)").arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss"))));
}

} // namespace vireloom
