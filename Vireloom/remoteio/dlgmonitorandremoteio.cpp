/*
 * Shows one tab per controller with the rows of its modules, and paces the poll that supplies
 * their values. The one-second timer and the buttons raise the host's poll-now flag; OnPollDone
 * leads to OnRefresh, and RunRefresh checks the selected controller's address and access before
 * each module's plug-in writes its rows. A tab's index is also the controller's index in the
 * host's manager, so m_entries, the tabs and the manager's records must keep the same order. Menu
 * commands and double clicks check write access and then work on snapshots, because a poll may
 * change the records while a dialog is open.
 */
#include "dlgmonitorandremoteio.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QSystemTrayIcon>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

#include "core/access/accesslevel.h"
#include "core/product/helptopics.h"
#include "core/protocol/latin1.h"
#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "core/remoteio/remoteiopollinterval.h"
#include "modules/pluginentry.h"
#include "remoteiohost.h"
#include "vireloomplugin.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"

namespace vireloom {

DlgMonitorAndRemoteIO::DlgMonitorAndRemoteIO(RemoteIoHost& host, QWidget* parent)
    : QDialog(parent)
    , m_host(host)
{
    setObjectName(QStringLiteral("DlgMonitorAndRemoteIO"));
    setWindowTitle(Title());
    BuildControls();

    // The combo's activated signal fires only on a user's choice, so setting the text here does
    // not write the interval back to the host.
    m_pollCombo->setCurrentText(RemoteIoPollInterval::ComboText(m_host.PollInterval()));
    m_host.RaisePollNow();
    m_clockTimer = new QTimer(this);
    m_clockTimer->setInterval(1000);
    connect(m_clockTimer, &QTimer::timeout, this, &DlgMonitorAndRemoteIO::OnTimer);
    m_clockTimer->start();

    if (m_host.FullMode()) {
        // One of the Control Panel's views: no task-bar button and no window buttons of its own.
        setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    } else {
        // Outside full mode the window stands alone: it gets window buttons of its own, and Close
        // reads Exit because OnClose can end the program from here.
        setWindowFlags(Qt::Window | Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint);
        m_closeButton->setText(QStringLiteral("Exit"));
    }
    m_initialised = true;
}

DlgMonitorAndRemoteIO::~DlgMonitorAndRemoteIO() = default;

void DlgMonitorAndRemoteIO::BuildControls()
{
    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("tabControllers"));
    m_tabs->setExpanding(false);
    m_list = new CListCtrlRemoteIO(this);
    m_pollCombo = new QComboBox(this);
    m_pollCombo->setObjectName(QStringLiteral("comboPollInterval"));
    m_pollCombo->addItems(RemoteIoPollInterval::ComboItems());
    m_statusText = new QLabel(QStringLiteral("Ready..."), this);
    m_statusText->setObjectName(QStringLiteral("staticStatus"));
    // Status text comes from the host and is shown literally, even if it contains something that
    // looks like markup.
    m_statusText->setTextFormat(Qt::PlainText);
    m_pcTime = new QLabel(QStringLiteral("PC time is 00:00."), this);
    m_pcTime->setObjectName(QStringLiteral("staticPcTime"));

    auto* lists = new QVBoxLayout;
    lists->setSpacing(0);
    lists->addWidget(m_tabs);
    lists->addWidget(m_list, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(new QLabel(QStringLiteral("Poll interval:"), this));
    buttons->addWidget(m_pollCombo);
    // The slot is a generic parameter so that both member functions and lambdas fit. Auto-default
    // is off so that Enter on a focused button does not press that button but goes to the default
    // one, Close.
    const auto addButton = [this, buttons](const QString& text, const QString& name, auto slot) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, slot);
        buttons->addWidget(button);
        return button;
    };
    addButton(QStringLiteral("Poll now"), QStringLiteral("buttonPollNow"), &DlgMonitorAndRemoteIO::OnPollNow);
    addButton(QStringLiteral("Rebuild list"), QStringLiteral("buttonRebuildList"), &DlgMonitorAndRemoteIO::OnRebuildList);
    addButton(QStringLiteral("History"), QStringLiteral("buttonHistory"), [this] { m_host.OpenHistory(); });
    addButton(QStringLiteral("Process"), QStringLiteral("buttonProcess"), [this] { m_host.OpenProcess(); });
    addButton(QStringLiteral("Control Panel"), QStringLiteral("buttonControlPanel"), [this] { m_host.ShowControlPanel(); });
    addButton(QStringLiteral("Help"), QStringLiteral("buttonHelp"), [this] { HelpPages::Open(this, HelpTopics::RemoteIo); });
    buttons->addStretch(1);
    m_closeButton = addButton(QStringLiteral("Close"), QStringLiteral("buttonClose"), &DlgMonitorAndRemoteIO::OnClose);
    m_closeButton->setDefault(true);

    auto* grid = new QGridLayout(this);
    grid->addLayout(lists, 0, 0);
    grid->addLayout(buttons, 0, 1);
    auto* statusRow = new QHBoxLayout;
    statusRow->addWidget(m_statusText, 1);
    statusRow->addWidget(m_pcTime);
    grid->addLayout(statusRow, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);

    connect(m_pollCombo, &QComboBox::activated, this, &DlgMonitorAndRemoteIO::OnPollIntervalChanged);
    // Reached when the user changes tabs; RebuildTabs and RunRefresh block the tab bar's signals
    // while they move the selection themselves.
    connect(m_tabs, &QTabBar::currentChanged, this, [this](int) {
        // Another controller: its rows replace the rows of the one shown before.
        SetupColumns();
        // Kind 0 is enough, as the set of tabs has not changed. If a refresh is already running,
        // this one is kept and run after it.
        OnRefresh(0);
    });
    connect(m_list, &CListCtrlRemoteIO::listContextMenu, this, &DlgMonitorAndRemoteIO::OnContextMenu);
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* item, int) { OnListDoubleClicked(m_list->indexOfTopLevelItem(item)); });

    // Qt's layouts move and stretch the controls with the edges; the first size is the smallest.
    resize(650, 310);
    setMinimumSize(650, 310);
}

void DlgMonitorAndRemoteIO::OnTimer()
{
    const QDateTime now = m_now ? m_now() : QDateTime::currentDateTime();
    // The test takes the seconds of the clock, not the time since the last poll, so a manual poll
    // does not shift the regular ones.
    if (RemoteIoPollInterval::IsDue(now.time().second(), m_host.PollInterval()))
        m_host.RaisePollNow();
    m_pcTime->setText(QStringLiteral("    (PC time is %1)").arg(now.time().toString(QStringLiteral("HH:mm:ss"))));
}

void DlgMonitorAndRemoteIO::OnPollIntervalChanged(int item)
{
    // Turns the item text back into seconds, the reverse of the ComboText call in the constructor.
    // The poll is raised at once so that the new interval need not run out first.
    m_host.SetPollInterval(RemoteIoPollInterval::FromComboText(m_pollCombo->itemText(item)));
    m_host.RaisePollNow();
}

void DlgMonitorAndRemoteIO::OnPollNow()
{
    m_host.RaisePollNow();
}

void DlgMonitorAndRemoteIO::OnRebuildList()
{
    // Only empties the list; the rows come back with the refresh that follows the requested poll.
    SetupColumns();
    m_host.RaisePollNow();
}

// Resets the widths and also removes all rows. RebuildTabs, DrawModules and ShowAddressTrouble
// rely on that clearing to start from an empty list.
void DlgMonitorAndRemoteIO::SetupColumns()
{
    m_list->clear();
    // The array is sized by ColumnCount, so a column added without a width here would get width 0.
    const int widths[CListCtrlRemoteIO::ColumnCount] = {80, 120, 60, 60, 180};
    for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
        m_list->setColumnWidth(column, widths[column]);
}

void DlgMonitorAndRemoteIO::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // The old entries are copied first because RebuildRecords overwrites m_entries. Comparing the
    // texts matters: a renamed controller leaves the count equal, and a refresh of kind 0 would
    // then keep the old label.
    const std::vector<std::string> before = m_entries;
    RebuildRecords();
    // Same count but a renamed or re-addressed controller must relabel its tab as well.
    if (m_entries != before || m_tabs->count() != static_cast<int>(m_entries.size()))
        OnRefresh(1);
    m_host.SetRemoteIoShown(true);
}

void DlgMonitorAndRemoteIO::hideEvent(QHideEvent* event)
{
    // Reports each hiding to the host, including one that did not come through OnClose.
    QDialog::hideEvent(event);
    m_host.SetRemoteIoShown(false);
}

void DlgMonitorAndRemoteIO::RebuildRecords()
{
    // Tabs are labelled from m_entries while rows come from the manager's records, so both are
    // loaded together.
    m_entries = m_host.ControllerList();
    // One call, so the poll lock is held from the clearing to the last controller added.
    m_host.Manager().LoadFromList(1);
}

// Returns the index of the current tab, or -1 when there is no tab or the manager has no record at
// that index. Callers must test for a negative result before they ask for the controller.
int DlgMonitorAndRemoteIO::SelectedController() const
{
    const int tab = m_tabs->currentIndex();
    if (tab < 0 || !m_host.Manager().IsValidIndex(tab))
        return -1;
    return tab;
}

// Keeps refreshes from nesting. Requests that arrive during a run are merged into one, and the
// higher kind wins: if 0, 1 and 0 arrive, m_pendingRefresh goes from -1 to 0, then 1, and stays 1,
// so a single further run of kind 1 follows.
void DlgMonitorAndRemoteIO::OnRefresh(int kind)
{
    if (m_refreshing) {
        m_pendingRefresh = std::max(m_pendingRefresh, kind);
        return;
    }
    m_refreshing = true;
    RunRefresh(kind);
    while (m_pendingRefresh >= 0) {
        const int next = m_pendingRefresh;
        // Cleared before the run, not after it, so that a request arriving during this run is kept
        // for another pass.
        m_pendingRefresh = -1;
        RunRefresh(next);
    }
    m_refreshing = false;
}

// Kind 0 redraws the rows and does nothing while the window is hidden. Any other kind also
// rebuilds the tabs, repaints the list and runs even when hidden.
void DlgMonitorAndRemoteIO::RunRefresh(int kind)
{
    if (!isVisible() && kind == 0)
        return;
    // The first and last visible rows are noted before anything is cleared, for RestoreScroll at
    // the end. If the rows do not reach the bottom of the viewport, the last row of the list is
    // taken.
    QTreeWidgetItem* topItem = m_list->itemAt(0, 0);
    const int topRow = topItem != nullptr ? m_list->indexOfTopLevelItem(topItem) : 0;
    QTreeWidgetItem* lastItem = m_list->itemAt(0, m_list->viewport()->height() - 1);
    const int lastRow = lastItem != nullptr ? m_list->indexOfTopLevelItem(lastItem) : m_list->topLevelItemCount() - 1;
    // Read before RebuildTabs, which selects tab 0. An empty tab bar reports -1, which becomes 0
    // here.
    const int remembered = std::max(0, m_tabs->currentIndex());

    if (m_entries.empty()) {
        m_tabs->setEnabled(false);
        return;
    }
    m_tabs->setEnabled(true);
    if (kind != 0 || m_tabs->count() != static_cast<int>(m_entries.size()))
        RebuildTabs();
    {
        // With signals on, moving the selection would clear the list and queue another refresh. A
        // remembered tab that is gone falls back to the first: index 3 with two tabs left gives 0.
        const QSignalBlocker blocker(m_tabs);
        m_tabs->setCurrentIndex(remembered < m_tabs->count() ? remembered : 0);
    }

    const int controller = SelectedController();
    if (controller < 0)
        return;
    // An address already known to be unusable ends the test below early, so no access check is
    // made for it.
    Controller& record = m_host.Manager().GetController(controller);
    // The access check may find the address unusable: then its tab says so instead of its rows.
    if (!Controller::AddressTrouble(record.AddressStateNow()).empty() || record.CheckAccess(AccessReadValues) <= 0) {
        // The redraws the poll asked for while the password was asked for would ask again at
        // once; the next poll asks, not the answers that piled up behind the refused one.
        if (m_pendingRefresh == 0)
            m_pendingRefresh = -1;
        // When only the access was refused and the address is fine, this call returns without
        // changing the list.
        ShowAddressTrouble(record);
        return;
    }
    // The trouble row belongs to no module, so no plug-in would replace it; it has to go before
    // the modules are drawn.
    if (m_troubleShown) {
        m_troubleShown = false;
        SetupColumns();
    }
    m_host.SetStatusText(QStringLiteral("Update display..."));
    if (!DrawModules(controller))
        return;
    if (kind != 0)
        m_list->viewport()->update();
    // Not reached when a plug-in entry was not found, since DrawModules then returns false.
    RestoreScroll(topRow, lastRow);
}

void DlgMonitorAndRemoteIO::RebuildTabs()
{
    // Removing and adding tabs changes the current index repeatedly, and each change would
    // otherwise start a refresh of a half-built tab bar.
    const QSignalBlocker blocker(m_tabs);
    while (m_tabs->count() > 0)
        m_tabs->removeTab(0);
    for (const std::string& entry : m_entries)
        m_tabs->addTab(latin1(entry));
    m_tabs->setCurrentIndex(0);
    SetupColumns();
}

// An entry whose address names no controller, or whose name was not found, gets one row that says
// so; its tab stays, and the other controllers are polled and shown as ever.
void DlgMonitorAndRemoteIO::ShowAddressTrouble(const Controller& record)
{
    const std::string trouble = Controller::AddressTrouble(record.AddressStateNow());
    if (trouble.empty())
        return;
    // Clearing first keeps it at one row however often the refresh comes round.
    SetupColumns();
    m_troubleShown = true;
    // Constructing the item with the list as parent appends it and hands over its ownership.
    auto* row = new QTreeWidgetItem(m_list);
    row->setText(CListCtrlRemoteIO::ColumnModule, latin1(record.DisplayName()));
    row->setText(CListCtrlRemoteIO::ColumnRemarks, latin1(trouble));
}

// Draws over the existing rows and starts afresh only when too many blocks remain. If three
// modules are present but one was replaced by another type, the list may hold four blocks; 4 is
// more than 3, so it is cleared and drawn again. Returns false when a module's plug-in entry was
// not found.
bool DlgMonitorAndRemoteIO::DrawModules(int controller)
{
    if (!DrawEachModule(controller))
        return false;
    // The plug-ins rewrite their own blocks and add missing ones, but never take one away: after
    // a rescan of the bus (fewer modules, or another module at a number) the list holds blocks no
    // module owns any more, and is drawn afresh.
    if (DrawnBlockCount() <= m_host.Manager().GetController(controller).ModuleCountNow())
        return true;
    SetupColumns();
    return DrawEachModule(controller);
}

bool DlgMonitorAndRemoteIO::DrawEachModule(int controller)
{
    const Controller& record = m_host.Manager().GetController(controller);
    // The count is read again after each module: a poll may change it while the rows are drawn.
    for (int module = 0; module < record.ModuleCountNow(); ++module) {
        if (!DrawModule(controller, module))
            return false;
    }
    return true;
}

// Counts rows whose module column carries a block key, so the result compares with the number of
// modules and not with the number of rows. A row without a key, such as the address trouble row,
// does not count.
int DlgMonitorAndRemoteIO::DrawnBlockCount() const
{
    int blocks = 0;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        if (m_list->topLevelItem(row)->data(CListCtrlRemoteIO::ColumnModule, CListCtrlRemoteIO::BlockKeyRole).isValid())
            ++blocks;
    }
    return blocks;
}

// A module that vanished before its snapshot was taken counts as drawn, so the pass goes on with
// the next one. A missing plug-in function returns false and ends the pass.
bool DlgMonitorAndRemoteIO::DrawModule(int controller, int module)
{
    const auto snapshot = m_host.Manager().ModuleSnapshot(controller, module);
    if (!snapshot)
        return true;
    const auto updateList = PluginEntry::Find<VireloomUpdateListFn>(this, snapshot->TypeNumber(), "VireloomDLL_UpdateList",
                                                                  QStringLiteral("\r\n\r\n(update list -- %1)"));
    if (updateList == nullptr) {
        SetReadyStatus();
        return false;
    }
    // Painting is held back while the plug-in rewrites its rows, and must be switched on again or
    // the list stays frozen.
    m_list->setUpdatesEnabled(false);
    // The plug-in receives the controller and module numbers and the manager; the snapshot served
    // only to find the module's type.
    updateList(controller, module, m_list, &m_host.Manager());
    m_list->setUpdatesEnabled(true);
    SetReadyStatus();
    return true;
}

// Brings the former top row into view and then the former last row. The order matters after a
// clearing: each call scrolls just far enough, so ending with the last row puts it at the bottom
// and the old top row back at the top.
void DlgMonitorAndRemoteIO::RestoreScroll(int topRow, int lastRow)
{
    const int rows = m_list->topLevelItemCount();
    if (rows == 0)
        return;
    // Clamped because the list may have shrunk: former rows 10 and 20 both become row 7 when eight
    // rows are left.
    if (QTreeWidgetItem* top = m_list->topLevelItem(std::clamp(topRow, 0, rows - 1)))
        m_list->scrollToItem(top);
    if (QTreeWidgetItem* last = m_list->topLevelItem(std::clamp(lastRow, 0, rows - 1)))
        m_list->scrollToItem(last);
}

void DlgMonitorAndRemoteIO::OnPollDone()
{
    const int controller = SelectedController();
    // A restored module asks for kind 1, which passes through RebuildTabs and so empties the list
    // before the modules are drawn again.
    if (controller >= 0)
        OnRefresh(m_host.Manager().GetController(controller).AnyModuleRestored() ? 1 : 0);
    m_list->viewport()->update();
}

void DlgMonitorAndRemoteIO::OnUpdateStatus()
{
    // This call also refreshes the wait cursor, so it has an effect beyond its answer.
    if (m_host.WaitCursorShown()) {
        m_statusText->setText(QStringLiteral("Busy...  Please wait..."));
        return;
    }
    const QString status = m_host.StatusText();
    // A bare "Ready..." is widened to the text with the right-click hint; other texts are shown as
    // they are.
    m_statusText->setText(status == QStringLiteral("Ready...") ? ReadyText() : status);
}

void DlgMonitorAndRemoteIO::SetReadyStatus()
{
    // Goes to the host's status text, which OnUpdateStatus reads back, and not straight to the
    // label.
    m_host.SetStatusText(ReadyText());
}

// Built from a snapshot, so a poll during the building cannot change the module list under it.
// Each action carries its command number as data: the third module, index 2, gets 402 for
// configuring and 434 for outputs. The caller disposes of the menu.
QMenu* DlgMonitorAndRemoteIO::BuildContextMenu()
{
    const int controller = SelectedController();
    if (controller < 0)
        return nullptr;
    const auto snapshot = m_host.Manager().Snapshot(controller);
    if (!snapshot)
        return nullptr;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("remoteIoContextMenu"));
    if (!snapshot->modules.empty()) {
        QMenu* configure = menu->addMenu(QStringLiteral("Configure &modules"));
        menu->addSeparator();
        QMenu* outputs = menu->addMenu(QStringLiteral("Change &outputs"));
        menu->addSeparator();
        for (int i = 0; i < static_cast<int>(snapshot->modules.size()); ++i) {
            const QString name = latin1(snapshot->modules[static_cast<size_t>(i)].Name());
            configure->addAction(name)->setData(CommandConfigureModule + i);
            outputs->addAction(name)->setData(CommandChangeOutputs + i);
        }
    }
    menu->addAction(QStringLiteral("Configure &controller (%1)").arg(latin1(snapshot->name)))
        ->setData(CommandConfigureController);
    return menu;
}

void DlgMonitorAndRemoteIO::OnContextMenu(const QPoint& screenPosition)
{
    QMenu* menu = BuildContextMenu();
    if (menu == nullptr)
        return;
    // Runs until the menu closes. The chosen action belongs to the menu, so its number is read
    // before the menu is given up; 0 stands for a dismissed menu.
    const QAction* chosen = menu->exec(screenPosition);
    const int command = chosen != nullptr ? chosen->data().toInt() : 0;
    menu->deleteLater();
    if (command != 0)
        OnCommand(command);
}

// Splits a command into its group and module index: 434 lies between 432 and 464, so it becomes
// OnChangeOutputs(2). Each module group spans 32 numbers, for indices 0 to 31.
void DlgMonitorAndRemoteIO::OnCommand(int command)
{
    if (command >= CommandConfigureModule && command < CommandChangeOutputs)
        OnConfigureModule(command - CommandConfigureModule);
    else if (command >= CommandChangeOutputs && command < CommandConfigureController)
        OnChangeOutputs(command - CommandChangeOutputs);
    else if (command == CommandConfigureController)
        OnConfigureController();
}

// The call must return only when its dialog has closed, since the former interval is put back
// right after it. The combo is not touched and goes on showing the user's choice.
template <typename Call>
void DlgMonitorAndRemoteIO::WithPollIntervalHeld(Call call)
{
    // A modal dialog talks to the controller: the poll steps back to once a minute meanwhile.
    const int interval = m_host.PollInterval();
    m_host.SetPollInterval(60);
    call();
    m_host.SetPollInterval(interval);
}

void DlgMonitorAndRemoteIO::PostRefresh()
{
    // Queued, so the refresh runs from the event loop after the command has returned. With this
    // window as context, it is dropped if the window is destroyed first.
    QMetaObject::invokeMethod(this, [this] { OnRefresh(0); }, Qt::QueuedConnection);
    SetReadyStatus();
}

void DlgMonitorAndRemoteIO::OnConfigureModule(int module)
{
    RunModuleDialog(module, [this](const IoModule& copy) { copy.Configure(m_list); });
}

void DlgMonitorAndRemoteIO::OnChangeOutputs(int module)
{
    RunModuleDialog(module, [this](const IoModule& copy) { copy.ChangeOutput(m_list); });
}

void DlgMonitorAndRemoteIO::RunModuleDialog(int module, const std::function<void(const IoModule&)>& dialog)
{
    const int controller = SelectedController();
    if (controller < 0)
        return;
    Controller& record = m_host.Manager().GetController(controller);
    // A poll between the menu and the command may have lowered the module count.
    if (module >= record.ModuleCountNow() || record.CheckAccess(AccessWriteValues) <= 0)
        return;
    // The dialog works on a copy: no record and no lock is held while it runs.
    const auto snapshot = m_host.Manager().ModuleSnapshot(controller, module);
    // The access check may have waited for a password, and the module can be gone by now despite
    // the count test above.
    if (!snapshot)
        return;
    WithPollIntervalHeld([&] { dialog(*snapshot); });
    PostRefresh();
}

void DlgMonitorAndRemoteIO::OnConfigureController()
{
    const int controller = SelectedController();
    if (controller < 0)
        return;
    Controller& record = m_host.Manager().GetController(controller);
    std::string message;
    // Trouble with the variable names is only reported; the configuration goes on after the
    // warning.
    if (record.CheckVariableNames(message) > 0)
        MessageBox::warning(this, QStringLiteral("Vireloom"), latin1(message));
    if (record.CheckAccess(AccessWriteValues) <= 0)
        return;
    const auto snapshot = m_host.Manager().Snapshot(controller);
    if (!snapshot)
        return;
    WithPollIntervalHeld([&] { m_host.ConfigureController(snapshot->name, snapshot->addressText); });
    PostRefresh();
}

// Returns the first word that is a whole number of at least 1, or 0 if there is none. "Module 3 of
// 8" gives 3, while a word such as "3," is not a number and is passed over.
int DlgMonitorAndRemoteIO::ModuleNumberFromRemarks(const QString& remarks)
{
    const QStringList words = remarks.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (const QString& word : words) {
        bool ok = false;
        const int number = word.toInt(&ok);
        if (ok && number >= 1)
            return number;
    }
    return 0;
}

void DlgMonitorAndRemoteIO::OnListDoubleClicked(int row)
{
    const int controller = SelectedController();
    if (controller < 0 || row < 0)
        return;
    Controller& record = m_host.Manager().GetController(controller);
    if (record.CheckAccess(AccessWriteValues) <= 0)
        return;
    // A module's block may span several rows, with the name only on the first. If row 4 has the
    // name and row 6 is clicked, the search steps back over 5 to 4, whose remarks hold the module
    // number.
    int first = row;
    while (first >= 0 && m_list->topLevelItem(first)->text(CListCtrlRemoteIO::ColumnModule).isEmpty())
        --first;
    if (first < 0)
        return;
    const int number = ModuleNumberFromRemarks(m_list->topLevelItem(first)->text(CListCtrlRemoteIO::ColumnRemarks));
    // A stale row or another number in the remarks must not reach past the module count.
    if (number < 1 || number > record.ModuleCountNow())
        return;
    // Remarks count modules from 1, the manager from 0.
    const auto snapshot = m_host.Manager().ModuleSnapshot(controller, number - 1);
    if (!snapshot)
        return;
    m_list->setUpdatesEnabled(false);
    snapshot->ChangeOutput(m_list);
    m_list->setUpdatesEnabled(true);
    SetReadyStatus();
}

// The Close button, Enter, Escape and the title bar all end up here. Outside full mode with the
// Control Panel hidden, closing means ending the program, and a ShutDown result of 0 leaves the
// window open. In every other case the window is only hidden.
void DlgMonitorAndRemoteIO::OnClose()
{
    if (!m_host.FullMode() && !m_host.ControlPanelVisible()) {
        if (m_host.ShutDown(this) == 0)
            return;
        m_host.SetRemoteIoShown(false);
        hide();
        m_host.EndProgram();
        return;
    }
    m_host.SetRemoteIoShown(false);
    hide();
}

void DlgMonitorAndRemoteIO::accept()
{
    // The base version is not called, since it would hide the dialog without the shut-down
    // question. The same holds for reject.
    OnClose();
}

void DlgMonitorAndRemoteIO::reject()
{
    OnClose();
}

void DlgMonitorAndRemoteIO::closeEvent(QCloseEvent* event)
{
    // Ignored so that Qt does not close the window itself; OnClose decides whether it goes.
    event->ignore();
    OnClose();
}

void DlgMonitorAndRemoteIO::changeEvent(QEvent* event)
{
    QDialog::changeEvent(event);
    // Without a tray there would be nothing left to bring the views back: minimise as usual then.
    if (event->type() == QEvent::WindowStateChange && (windowState() & Qt::WindowMinimized)
        && QSystemTrayIcon::isSystemTrayAvailable()) {
        // Minimising puts the whole program into the tray: the Control Panel hides all three views.
        setWindowState(windowState() & ~Qt::WindowMinimized);
        // Mask 7 is 1 + 2 + 4, all three views, and 0 shows none. The minimised state was taken
        // off first, so the window does not come back minimised.
        m_host.ShowWindows(0, 7);
    }
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        m_list->viewport()->update();
}

} // namespace vireloom
