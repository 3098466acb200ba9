// The Remote I/O window against the simulated greenhouse: tabs, rows drawn by the real plug-ins,
// missed modules, the context menu and an output switched by hand down to the wire.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QMenu>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <memory>

#include "core/records/refreshflags.h"
#include "fakeremoteiohost.h"
#include "modulebus.h"
#include "network.h"
#include "recordingnoticesink.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "simmodule.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"

using namespace vireloom;

namespace {

// Two controllers: North with a climate module as node 1 and a relay module as node 2, and Bare
// without modules for the empty cases. The names and node numbers return in the expected cells
// below.
sim::NetworkDescription Greenhouse()
{
    sim::NetworkDescription network;
    sim::ControllerDescription north;
    north.name = "North";
    north.hid = 0x00C00001;
    north.modules = {test::SimModule(1, "Climate1", 0x00A10001), test::SimModule(4, "Relays1", 0x00A40001)};
    sim::ControllerDescription bare;
    bare.name = "Bare";
    bare.hid = 0x00C00002;
    network.controllers = {north, bare};
    return network;
}

// A row that does not exist gives an empty text, so a list that is too short, or a -1 from RowOf,
// fails a comparison instead of crashing the test.
QString Cell(const QTreeWidget* list, int row, int column)
{
    const QTreeWidgetItem* item = list->topLevelItem(row);
    return item != nullptr ? item->text(column) : QString();
}

// Finds the first row of a module's block, the one that carries its name, or gives -1 if the list
// has no such block.
int RowOf(const QTreeWidget* list, const QString& moduleName)
{
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        if (Cell(list, row, CListCtrlRemoteIO::ColumnModule) == moduleName)
            return row;
    }
    return -1;
}

// Every cell of the list, row by row.
QStringList ListTexts(const QTreeWidget* list)
{
    QStringList rows;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < CListCtrlRemoteIO::ColumnCount; ++column)
            cells << Cell(list, row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

// The names of the modules whose blocks the list holds, in order.
QStringList ModuleNames(const QTreeWidget* list)
{
    QStringList names;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        // Separator rows hold a single space in this column, so trimming drops them along with the
        // rows that leave it empty.
        const QString name = Cell(list, row, CListCtrlRemoteIO::ColumnModule).trimmed();
        if (!name.isEmpty())
            names << name;
    }
    return names;
}

} // namespace

// Each test gets a fresh network, host and window. The tests call the window's handlers
// themselves, so polls and redraws happen exactly when a test wants them.
class TestRemoteIoWindow : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void storedIntervalOfZeroPollsOncePerMinute();
    void showsOneTabPerControllerAndTheRowsOfEveryModule();
    void rowsOfModulesGoneFromTheBusGoOnTheNextPoll_data();
    void rowsOfModulesGoneFromTheBusGoOnTheNextPoll();
    void silentModuleShowsItsMissedState();
    void renamedControllerRelabelsItsTab();
    void contextMenuOfAControllerWithoutModules();
    void contextMenuNamesTheModules();
    void staleModuleNumbersAreIgnored();
    void outputSwitchedFromTheContextMenuReachesTheController();
    void closeInNormalModeAsksForTheShutDown();
    void missingPlugInIsToldUnderTheProgramsTitle();
    void entriesThatNameNoControllerShowTheirStateAndBlockNothing();

private:
    void PollAndRefresh();

    std::unique_ptr<sim::Network> m_network;
    std::unique_ptr<FakeRemoteIoHost> m_host;
    std::unique_ptr<DlgMonitorAndRemoteIO> m_window;
};

void TestRemoteIoWindow::initTestCase()
{
    // In test mode a message box is recorded for shown() instead of waiting for a click that
    // nobody would make.
    MessageBox::setTestMode(true);
}

void TestRemoteIoWindow::init()
{
    m_network = std::make_unique<sim::Network>(Greenhouse());
    // The network has to be started before its controllers' addresses are put into the entries
    // below.
    m_network->start();
    m_host = std::make_unique<FakeRemoteIoHost>();
    for (int i = 0; i < m_network->controllerCount(); ++i) {
        const std::string name = i == 0 ? "North" : "Bare";
        m_host->entries.push_back(name + " (" + m_network->controllerAddress(i) + ")");
    }
    // The entries are complete by now, so the window finds both controllers when it is built and
    // shown.
    m_window = std::make_unique<DlgMonitorAndRemoteIO>(*m_host);
    m_window->show();
    // Makes the tests that count boxes start from zero, whatever an earlier test or the opening of
    // the window left behind.
    MessageBox::clearShown();
}

void TestRemoteIoWindow::cleanup()
{
    // The window holds a reference to the host, and the host's manager talks to the network, so
    // they go in the reverse order of their creation.
    m_window.reset();
    m_host.reset();
    m_network.reset();
}

// Does what the application does around a poll: the manager fetches the records, then the window
// is told to draw them. A failed check leaves only this helper, and the calling test goes on.
void TestRemoteIoWindow::PollAndRefresh()
{
    QVERIFY(m_host->Manager().Poll(RefreshPoll) > 0);
    m_window->OnPollDone();
}

// A stored 0 must neither stop the polling nor poll on every tick: 12:00:07 raises nothing,
// 12:01:00 raises one poll.
void TestRemoteIoWindow::storedIntervalOfZeroPollsOncePerMinute()
{
    m_host->pollInterval = 0;
    QTime time(12, 0, 7);
    // The clock reads the local variable by reference, so assigning to it moves the window's time
    // without waiting.
    m_window->SetClock([&time] { return QDateTime(QDate(2026, 6, 1), time); });
    const int before = m_host->pollNowRaised;
    m_window->OnTimer();
    QCOMPARE(m_host->pollNowRaised, before);
    time = QTime(12, 1, 0);
    m_window->OnTimer();
    QCOMPARE(m_host->pollNowRaised, before + 1);
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("staticPcTime"))->text(), QStringLiteral("    (PC time is 12:01:00)"));
}

void TestRemoteIoWindow::showsOneTabPerControllerAndTheRowsOfEveryModule()
{
    PollAndRefresh();
    QTabBar* tabs = m_window->Tabs();
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0).toStdString(), m_host->entries[0]);
    QCOMPARE(tabs->tabText(1).toStdString(), m_host->entries[1]);

    const QTreeWidget* list = m_window->List();
    const int climate = RowOf(list, QStringLiteral("Climate1"));
    const int relays = RowOf(list, QStringLiteral("Relays1"));
    QCOMPARE(climate, 0);
    QVERIFY(relays > climate);
    QCOMPARE(Cell(list, climate, CListCtrlRemoteIO::ColumnIo), QStringLiteral("Beeper"));
    QCOMPARE(Cell(list, climate, CListCtrlRemoteIO::ColumnRemarks), QStringLiteral("node 1 (connection = 100%)"));
    QCOMPARE(Cell(list, relays, CListCtrlRemoteIO::ColumnRemarks), QStringLiteral("node 2 (connection = 100%)"));
    // The block of the second module is set off by a row of its own just above it, which is why
    // the climate module starts at row 0 but the relays do not follow its last point directly.
    QCOMPARE(Cell(list, relays - 1, CListCtrlRemoteIO::ColumnModule), QStringLiteral(" ")); // separator row
    QCOMPARE(Cell(list, climate + 1, CListCtrlRemoteIO::ColumnIo), QStringLiteral("Temperature 1"));
    QCOMPARE(m_host->status, DlgMonitorAndRemoteIO::ReadyText());

    // A second poll rewrites the same block in place, it does not add one.
    const int rows = list->topLevelItemCount();
    PollAndRefresh();
    QCOMPARE(list->topLevelItemCount(), rows);
}

void TestRemoteIoWindow::rowsOfModulesGoneFromTheBusGoOnTheNextPoll_data()
{
    // The module to pull out is named by its hardware number, because its node number can change
    // with the rescan.
    QTest::addColumn<quint32>("pulled");
    QTest::addColumn<int>("insertedType"); // 0: nothing plugged in instead
    QTest::addColumn<QStringList>("modules");
    QTest::addColumn<QString>("lastRemarks");
    QTest::newRow("the last module pulled out") << quint32(0x00A40001) << 0 << QStringList{QStringLiteral("Climate1")}
                                                << QStringLiteral("node 1 (connection = 100%)");
    // Node numbers follow the order on the bus: once Climate1 is gone, Relays1 moves from node 2
    // to node 1, and its remarks must say so.
    QTest::newRow("the first pulled out, the second moves up") << quint32(0x00A10001) << 0
                                                              << QStringList{QStringLiteral("Relays1")}
                                                              << QStringLiteral("node 1 (connection = 100%)");
    // Doors1 takes node number 2 from Relays1, so the row count and the number alone could hide
    // the change; the names and rows must be those of the new type.
    QTest::newRow("another kind takes the number") << quint32(0x00A40001) << 7
                                                   << QStringList{QStringLiteral("Climate1"), QStringLiteral("Doors1")}
                                                   << QStringLiteral("node 2 (connection = 100%)");
}

// The controller's bus is rescanned between two ordinary polls (by a grower at the controller, or
// another PC): the list then holds the blocks of the new module list only, as a fresh draw would.
void TestRemoteIoWindow::rowsOfModulesGoneFromTheBusGoOnTheNextPoll()
{
    QFETCH(quint32, pulled);
    QFETCH(int, insertedType);
    QFETCH(QStringList, modules);
    QFETCH(QString, lastRemarks);
    PollAndRefresh();
    QTreeWidget* list = m_window->List();
    QCOMPARE(ModuleNames(list), (QStringList{QStringLiteral("Climate1"), QStringLiteral("Relays1")}));
    // The bus is changed behind the manager's back, so the window can learn of it only through the
    // next poll.
    const bool changed = m_network->withController(0, [&](sim::ControllerState& state) {
        sim::ModuleBus bus(state);
        std::string error;
        // With nothing to insert, the left side is already true and insert() is not called.
        const bool plugged = insertedType == 0
            || bus.insert(sim::ModuleState(insertedType, 0, "Doors1", 0x00A70001, "1.00"), error);
        const bool out = bus.unplug(pulled);
        // The rescan comes after both changes, so the controller goes straight from the old module
        // list to the new one.
        bus.rescan();
        return plugged && out;
    });
    QVERIFY(changed);

    PollAndRefresh();
    QCOMPARE(m_host->Manager().GetController(0).ModuleCountNow(), static_cast<int>(modules.size()));
    QCOMPARE(ModuleNames(list), modules);
    const int lastBlock = RowOf(list, modules.last());
    QCOMPARE(Cell(list, lastBlock, CListCtrlRemoteIO::ColumnRemarks), lastRemarks);
    // The rows left by the update in place are kept and compared with those of a requested redraw,
    // which catches leftovers in any column, not just in the names.
    const QStringList drawn = ListTexts(list);
    m_window->OnRefresh(1);
    QCOMPARE(drawn, ListTexts(list));
}

// A module that stops answering keeps its block, and its remarks change from the connection to the
// number of missed polls, while its neighbour stays at 100%.
void TestRemoteIoWindow::silentModuleShowsItsMissedState()
{
    PollAndRefresh();
    sim::Faults silent;
    silent.silent = true;
    // The first number is the controller's index from 0, the second the node number, so this
    // silences Relays1.
    m_network->setModuleFaults(0, 2, silent);
    // One good poll came before, so three silent ones give exactly "missed = 3".
    for (int poll = 0; poll < 3; ++poll) {
        m_host->Manager().Poll(RefreshPoll);
        m_window->OnPollDone();
    }
    const QTreeWidget* list = m_window->List();
    QCOMPARE(Cell(list, RowOf(list, QStringLiteral("Relays1")), CListCtrlRemoteIO::ColumnRemarks),
             QStringLiteral("node 2 (missed = 3)"));
    QCOMPARE(Cell(list, RowOf(list, QStringLiteral("Climate1")), CListCtrlRemoteIO::ColumnRemarks),
             QStringLiteral("node 1 (connection = 100%)"));
}

// The list of entries is read again when the window is shown, so hiding and showing it is enough
// to pick up a new name. The tab is relabelled, not added a second time.
void TestRemoteIoWindow::renamedControllerRelabelsItsTab()
{
    PollAndRefresh();
    m_window->hide();
    m_host->entries[1] = "Renamed (" + m_network->controllerAddress(1) + ")";
    m_window->show();
    QCOMPARE(m_window->Tabs()->count(), 2);
    QCOMPARE(m_window->Tabs()->tabText(1).toStdString(), m_host->entries[1]);
    QVERIFY(m_host->shown);
}

void TestRemoteIoWindow::contextMenuOfAControllerWithoutModules()
{
    PollAndRefresh();
    m_window->Tabs()->setCurrentIndex(1);
    // The caller owns the menu that is built, so the smart pointer frees it.
    std::unique_ptr<QMenu> menu(m_window->BuildContextMenu());
    QVERIFY(menu);
    QCOMPARE(menu->actions().size(), 1);
    QCOMPARE(menu->actions().first()->text(), QStringLiteral("Configure &controller (Bare)"));

    // A value other than the default 10 and the 60 used during the dialog, so the checks can tell
    // whether the interval was slowed and then put back.
    m_host->pollInterval = 20;
    m_window->OnCommand(DlgMonitorAndRemoteIO::CommandConfigureController);
    QCOMPARE(m_host->configured.size(), size_t(1));
    QCOMPARE(m_host->configured.front(), "Bare " + m_network->controllerAddress(1));
    // Recorded by the host at the moment of the call, since the interval is already restored when
    // OnCommand returns.
    QCOMPARE(m_host->intervalDuringDialog, 60);
    QCOMPARE(m_host->pollInterval, 20);
}

void TestRemoteIoWindow::contextMenuNamesTheModules()
{
    PollAndRefresh();
    std::unique_ptr<QMenu> menu(m_window->BuildContextMenu());
    QVERIFY(menu);
    QStringList top;
    for (const QAction* action : menu->actions())
        top << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(top, (QStringList{QStringLiteral("Configure &modules"), QStringLiteral("-"), QStringLiteral("Change &outputs"),
                               QStringLiteral("-"), QStringLiteral("Configure &controller (North)")}));
    // The third entry, after the modules menu and a separator, holds the outputs menu.
    const QMenu* outputs = menu->actions().at(2)->menu();
    QCOMPARE(outputs->actions().size(), 2);
    QCOMPARE(outputs->actions().at(1)->text(), QStringLiteral("Relays1"));
    // A command is its base number plus the module's index from 0, so Relays1 as the second module
    // gets base + 1. OnCommand is given the same sum when outputs are switched below.
    QCOMPARE(outputs->actions().at(1)->data().toInt(), DlgMonitorAndRemoteIO::CommandChangeOutputs + 1);
}

// The window takes the module number from the text of the row or from the command, and either can
// be out of date. Such a number must be dropped before a request is made.
void TestRemoteIoWindow::staleModuleNumbersAreIgnored()
{
    PollAndRefresh();
    QTreeWidget* list = m_window->List();
    const size_t before = m_network->requestLog().entries().size();
    // A row that names a module past the count, and a separator row: nothing may be sent.
    list->topLevelItem(0)->setText(CListCtrlRemoteIO::ColumnRemarks, QStringLiteral("node 40 (connection = 100%)"));
    m_window->OnListDoubleClicked(0);
    m_window->OnListDoubleClicked(RowOf(list, QStringLiteral(" ")));
    // Index 7 on a controller with two modules, as from a menu built before the modules changed.
    m_window->OnCommand(DlgMonitorAndRemoteIO::CommandConfigureModule + 7);
    QCOMPARE(m_network->requestLog().entries().size(), before);
}

void TestRemoteIoWindow::outputSwitchedFromTheContextMenuReachesTheController()
{
    PollAndRefresh();
    bool clicked = false;
    // The output dialog is modal: switch output 1 on from inside its event loop, then close it.
    QTimer driver;
    // OnCommand does not return while the dialog is open, so the click has to come from a timer
    // that fires within the dialog's own event loop.
    connect(&driver, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        // Ticks before the dialog is up, or while another modal window is in front, do nothing and
        // leave it to the next tick.
        if (dialog == nullptr || dialog->objectName() != QStringLiteral("changeOutputsDialog"))
            return;
        if (!clicked) {
            auto* turnOn = dialog->findChild<QAbstractButton*>(QStringLiteral("turnOn1"));
            QVERIFY(turnOn);
            // Set before the click, so a tick that arrives while the click is still being handled
            // does not switch the output a second time.
            clicked = true;
            turnOn->click();
        }
        dialog->reject();
    });
    driver.start(50);
    // Cleared after the poll, so the log holds only what the command causes.
    m_network->requestLog().clear();
    m_window->OnCommand(DlgMonitorAndRemoteIO::CommandChangeOutputs + 1);
    driver.stop();
    QVERIFY(clicked);

    const std::vector<std::string> texts = m_network->requestLog().texts(0);
    std::vector<std::string> writes;
    for (const std::string& text : texts) {
        // Only the output writes are counted; other requests made around the dialog do not matter
        // here.
        if (text.rfind("<84 ", 0) == 0)
            writes.push_back(text);
    }
    QCOMPARE(writes.size(), size_t(1));
    // The relay module's output 1 turned on (-1); the beeper and the other relays left as they are.
    QCOMPARE(QString::fromStdString(writes.front()), QStringLiteral("<84 2 128 1 255 255 128 1 128 1 128 1 >"));
    QCOMPARE(m_host->pollInterval, 10);
}

// Outside full mode and with no control panel, closing this window would end the program, so the
// host is asked first. An answer of 0 keeps the window open; 1 closes it and ends the program
// once.
void TestRemoteIoWindow::closeInNormalModeAsksForTheShutDown()
{
    m_host->fullMode = false;
    m_host->controlPanelVisible = false;
    m_host->shutDownAnswer = 0;
    m_window->reject();
    QCOMPARE(m_host->shutDowns, 1);
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_host->programEnded, 0);
    m_host->shutDownAnswer = 1;
    m_window->reject();
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_host->programEnded, 1);
}

void TestRemoteIoWindow::missingPlugInIsToldUnderTheProgramsTitle()
{
    QTemporaryDir noPlugIns;
    const QByteArray plugIns = qgetenv("VIRELOOM_PLUGIN_DIR");
    // Points the plug-in search at an empty folder. This works after the window was built because
    // the plug-ins are looked for when the rows are drawn.
    qputenv("VIRELOOM_PLUGIN_DIR", noPlugIns.path().toLocal8Bit());
    PollAndRefresh();
    // Put back before the first check below, since a failed check leaves the test at once and
    // would let the following tests run without plug-ins.
    qputenv("VIRELOOM_PLUGIN_DIR", plugIns);
    // Both modules lack their plug-in, yet there is one box, because drawing stops at the first.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom"));
    QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Cannot find the DLL.... add browse..."));
    QCOMPARE(m_window->List()->topLevelItemCount(), 0); // the modules after it are not drawn
}

// Entries that name no controller, first in the list: their tabs say so in a row, without a box,
// and the controller behind them is drawn after the poll as ever.
void TestRemoteIoWindow::entriesThatNameNoControllerShowTheirStateAndBlockNothing()
{
    // Created before the window is shown again, so it also catches notices raised while the bad
    // entries are read.
    test::RecordingNoticeSink notices;
    m_window->hide();
    // Both go in front, so North moves to tab 2 and Bare to tab 3. The first has no address in
    // brackets, the second one whose parts exceed 255.
    m_host->entries.insert(m_host->entries.begin(), {"NoParens", "X (999.999.999.999)"});
    m_window->show();
    // An entry that cannot be used still keeps its tab, so tab numbers and entry numbers stay in
    // step.
    QCOMPARE(m_window->Tabs()->count(), 4);
    const QTreeWidget* list = m_window->List();
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(Cell(list, 0, CListCtrlRemoteIO::ColumnModule), QStringLiteral("blank_name (NoParens)"));
    QCOMPARE(Cell(list, 0, CListCtrlRemoteIO::ColumnRemarks), QStringLiteral("address not found"));
    m_window->Tabs()->setCurrentIndex(1);
    QCOMPARE(Cell(list, 0, CListCtrlRemoteIO::ColumnRemarks), QStringLiteral("invalid address"));
    m_window->OnListDoubleClicked(0); // no module behind the row: nothing opens

    m_window->Tabs()->setCurrentIndex(2);
    PollAndRefresh();
    QCOMPARE(RowOf(list, QStringLiteral("Climate1")), 0);
    QVERIFY(notices.boxes().empty());
    QVERIFY(MessageBox::shown().isEmpty());
    // The two bad entries are reported as two events, and polling does not add to them.
    QCOMPARE(notices.events().size(), size_t{2});
}

// The window needs a full QApplication, unlike the poll interval test.
QTEST_MAIN(TestRemoteIoWindow)
#include "test_remote_io_window.moc"
