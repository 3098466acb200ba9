// The History window over a simulated network whose first controller's log has wrapped and keeps
// growing: the list, the graphs and the export show the records the simulator holds, a log reset
// while the window is open, a page that never answers, and commands that wait while pages are
// fetched. The window runs with a stand-in for the application; screenshots go to
// VIRELOOM_SCREENSHOT_DIR.

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <VireloomUdp.h>

#include <memory>

#include "core/reads/logrecord.h"
#include "core/reads/recordreads.h"
#include "fakehistoryhost.h"
#include "history/dlgcontrollerlog.h"
#include "history/dlgselectgraphvars.h"
#include "history/graphwnd.h"
#include "history/historylist.h"
#include "modalanswer.h"
#include "network.h"
#include "simulatedlogs.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace vireloom::test;

namespace {

// Formats a value with the network library's own formatter, so an expected cell is compared with
// the library's text and not with a second formatting rule kept here. The bytes are read as
// Latin-1, which maps each of them to one character.
QString ValueText(int value)
{
    std::string text;
    Udp_GetValueStr(text, value);
    return QString::fromLatin1(text.c_str());
}

} // namespace

// Every test gets a new simulated network, manager, host and window from init(), and cleanup()
// takes them down again, so a test may reset logs, set faults or drop controllers freely. Only
// m_reads lives through the whole run. The tests press the window's real buttons and compare what
// it shows with the records read straight from the simulator.
class TestHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs this once, before the first test. init() and cleanup() run around each test
    // function and around each row of a data-driven one.
    void initTestCase();
    void init();
    void cleanup();

    void listShowsTheNewestRecordsOfAWrappedLogAndPagesBack();
    void refreshAndLogNowFollowTheAdvancingLog();
    void aLogResetWhileTheWindowIsOpenShowsOnlyTheNewLog();
    void newGraphDrawsTheRecordsOfTheChosenController();
    void anEntryThatNamesNoControllerMakesNoGraph();
    void graphTabsKeepTheirGraphsWhenGraphsGoAndControllersCome();
    void commandsWaitWhileAGraphIsRead();
    void exportWritesTheWholeWrappedLogOldestFirst();
    void exportMatchesTheGoldenExample();
    void aPageThatNeverAnswersStopsTheExportAndLeavesTheListShowing();
    // Qt Test pairs this with exportsThatWriteNothing() by the _data suffix and runs it for the
    // rows. It is not a test of its own, and renaming one without the other breaks the pair.
    void exportsThatWriteNothing_data();
    void exportsThatWriteNothing();
    void minimiseAndCloseReachTheControlPanel();
    void aResizeRefreshesOnceTheDraggingStops();

private:
    // The test:: qualifier is needed: inside the class the member's name hides the helper of the
    // same name, and an unqualified call would look for the member with four arguments.
    void LogRecords(int controller, int from, int count) { test::LogRecords(*m_network, controller, from, count); }
    std::vector<LogRecord> SimulatorRecords(int controller) { return test::SimulatorRecords(*m_network, controller); }
    // A negative page, the default, counts the requests for all pages of the controller.
    int PageRequests(int controller, int page = -1) const;
    QString Entry(int controller) const;
    void ShowWindow();
    // Column k counts from the left, and the columns run back in time: at history position p,
    // column k holds the record p + k places behind the newest.
    QString Header(int k) const { return m_list->headerItem()->text(HistoryList::RecordColumn(k)); }
    QString Cell(int row, int k) const { return m_list->topLevelItem(row)->text(HistoryList::RecordColumn(k)); }
    // The name is the button's object name. findChild gives null for a name that does not exist,
    // so a renamed widget must be renamed in the tests as well.
    QPushButton* Button(const char* name) const { return m_window->findChild<QPushButton*>(QLatin1String(name)); }
    QTabBar* Tabs() const { return m_window->findChild<QTabBar*>(); }
    QString Status() const { return m_window->findChild<QLabel*>(QStringLiteral("statusLine"))->text(); }
    void NewGraph(const QString& entry, const QStringList& variables, const QString& name);
    QByteArray ExpectedExport(int controller) { return test::ExpectedExport(*m_network, controller, Entry(controller)); }
    QByteArray ReadFile(const QString& path) const;

    std::unique_ptr<sim::Network> m_network;
    // The manager is given a plain pointer to this object, so it is declared before m_manager and
    // outlives it. It is the one member that init() does not make anew.
    RecordReads m_reads;
    std::unique_ptr<Moorwarden> m_manager;
    std::unique_ptr<FakeHistoryHost> m_host;
    std::unique_ptr<DlgControllerLog> m_window;
    // Owned by the window, found again by each init(). It dangles between cleanup() and the next
    // init().
    HistoryList* m_list = nullptr;
    std::unique_ptr<QTemporaryDir> m_folder;
};

void TestHistoryWindow::initTestCase()
{
    // Times are turned into text during the tests. A fixed zone keeps that text the same on every
    // machine, and tzset() makes the C library take up the changed variable.
    qputenv("TZ", "UTC");
    tzset();
    // Both dialogs are static helpers with state for the whole process. In test mode the answers
    // come from setNextAnswer(), and what was displayed is read back through shown() and asked().
    MessageBox::setTestMode(true);
    FileDialog::setTestMode(true);
}

// Builds from the bottom up, as each part needs the one before: the network gives the addresses,
// the manager adds the controllers by them, the host wraps the manager and the window takes the
// host.
void TestHistoryWindow::init()
{
    std::string error;
    m_network = StartHistoryGreenhouses(error);
    QVERIFY2(m_network != nullptr, error.c_str());
    m_folder = std::make_unique<QTemporaryDir>();
    m_manager = std::make_unique<Moorwarden>();
    m_manager->SetReads(&m_reads);
    // Controllers are added in the simulator's order, so one index such as kNorth names the same
    // controller in the simulator, in the manager and in the tab row. The tests lean on this
    // throughout.
    for (int c = 0; c < m_network->controllerCount(); ++c)
        QCOMPARE(m_manager->AddController(Entry(c).toStdString()), 1);
    // The poll has to succeed before the window is made, so that each test starts with controllers
    // that have already answered.
    QVERIFY(m_manager->Poll(0x9F00) > 0);
    m_host = std::make_unique<FakeHistoryHost>(*m_manager);
    m_host->logFolder = m_folder->path();
    m_window = std::make_unique<DlgControllerLog>(*m_host);
    m_list = m_window->findChild<HistoryList*>();
    // The lists of displayed boxes and asked file dialogs are static. Without clearing them, the
    // counts checked by a test would include those of the test before.
    MessageBox::clearShown();
    FileDialog::clearAsked();
}

// Reverse order of use: the window refers to the host and the host to the manager, so each goes
// before what it points to. Qt Test calls this after a failed test too.
void TestHistoryWindow::cleanup()
{
    m_window.reset();
    m_host.reset();
    m_manager.reset();
    m_network.reset();
    m_folder.reset();
}

// Counts page reads in the simulator's request log, retries included. Tests take the count before
// and after an action, and the difference is what the action cost.
int TestHistoryWindow::PageRequests(int controller, int page) const
{
    // The closing bracket is part of the match: "<5 1>" must not also count "<5 12>".
    const std::string exact = "<5 " + std::to_string(page) + ">";
    int count = 0;
    // rfind with position 0 tests for a prefix only. The blank in "<5 " keeps out other commands
    // whose number merely starts with 5.
    for (const auto& text : m_network->requestLog().texts(controller))
        count += page < 0 ? (text.rfind("<5 ", 0) == 0 ? 1 : 0) : (text.rfind(exact, 0) == 0 ? 1 : 0);
    return count;
}

// Builds the "name (address)" text by which the manager and the graph dialog know a controller.
// The names stand in the simulator's order, and the index must be 0 to 3.
QString TestHistoryWindow::Entry(int controller) const
{
    const char* names[] = {"North", "South", "GH1", "Locked"};
    return QString::fromStdString(std::string(names[controller]) + " (" + m_network->controllerAddress(controller) + ")");
}

// The first show rebuilds from a fresh image of the log and shows the newest records.
void TestHistoryWindow::ShowWindow()
{
    m_window->show();
    const std::vector<LogRecord> records = SimulatorRecords(kNorth);
    // The header is awaited before the busy flag. The flag alone could be clear because the read
    // has not begun yet, and the test would go on with an empty list.
    QTRY_COMPARE(Header(0), TimeText(records[0]));
    QTRY_VERIFY(!m_window->IsBusy());
}

// Makes a graph the way a user does: fills in the selection dialog, accepts it and waits until the
// window has read the data. An entry missing from the combo box is typed in, which lets a test
// name a controller that does not exist.
void TestHistoryWindow::NewGraph(const QString& entry, const QStringList& variables, const QString& name)
{
    // The handler must be in place before the click further down. The dialog is modal, so the
    // click does not return until something has closed it.
    test::whenModal<DlgSelectGraphVars>([entry, variables, name](DlgSelectGraphVars& dialog) {
        auto* controllers = dialog.findChild<QComboBox*>(QStringLiteral("controller"));
        const int index = controllers->findText(entry);
        if (index >= 0) {
            controllers->setCurrentIndex(index);
            // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the
            // user. It is sent by hand so that the dialog reacts as it would to a real choice.
            emit controllers->activated(index);
        } else {
            controllers->setEditText(entry);
        }
        // Looked at only after the controller is chosen, since the variables offered belong to
        // that controller. The first word of an item is compared with the wanted names, and items
        // that are not wanted are deselected.
        auto* logged = dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"));
        for (int row = 0; row < logged->count(); ++row)
            logged->item(row)->setSelected(variables.contains(logged->item(row)->text().section(QLatin1Char(' '), 0, 0)));
        dialog.findChild<QPushButton*>(QStringLiteral("addVariables"))->click();
        dialog.findChild<QLineEdit*>(QStringLiteral("graphName"))->setText(name);
        // A refused accept() leaves the dialog open. It is then rejected, because otherwise the
        // modal loop would keep running and the click that opened it would never return.
        dialog.accept();
        if (dialog.isVisible()) // the dialog refused what it was given
            dialog.reject();
    });
    QTest::mouseClick(Button("newGraphButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
}

// A file that cannot be opened reads as empty, so a missing export shows up as a failed comparison
// with the expected text.
QByteArray TestHistoryWindow::ReadFile(const QString& path) const
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TestHistoryWindow::listShowsTheNewestRecordsOfAWrappedLogAndPagesBack()
{
    ShowWindow();
    const std::vector<LogRecord> records = SimulatorRecords(kNorth);
    QCOMPARE(static_cast<int>(records.size()), (kLogEnd - kLogStart) / kNorthRecordSize); // wrapped: the ring is full
    QCOMPARE(Tabs()->count(), 4);
    QCOMPARE(Tabs()->tabText(0), QString::fromStdString(m_network->controllerAddress(kNorth) + " (North)"));

    // Runs by module, one separator between runs; "Orphan" and the empty name have no row.
    const QStringList expectedRows = {QStringLiteral("Climate1|input|AirTemp"), QStringLiteral("|output|Fan1"),
                                      QStringLiteral("||"),                     QStringLiteral("Soil1|input|BedTemp"),
                                      QStringLiteral("||"),                     QStringLiteral("Climate1|input|Shared"),
                                      QStringLiteral("|input|AirRh")};
    QStringList rows;
    for (int row = 0; row < m_list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = m_list->topLevelItem(row);
        rows.append(item->text(0) + QLatin1Char('|') + item->text(1) + QLatin1Char('|') + item->text(2));
    }
    QCOMPARE(rows, expectedRows);
    // Index into a record's values for each row, -1 for a separator. Indexes 1 and 3 are absent:
    // those are the two logged variables without a row. Rows 5 and 6 therefore read values 5 and
    // 6, while row 1 reads value 2.
    const int loggedOfRow[] = {0, 2, -1, 4, -1, 5, 6};

    // Checks every visible cell for a history position counted back from the newest record. At
    // position 16, column 0 must show records[16] and column 3 records[19].
    const auto checkColumns = [&](int position) {
        for (int k = 0; k < HistoryList::kRecordColumns; ++k) {
            const LogRecord& record = records[static_cast<size_t>(position + k)];
            QCOMPARE(Header(k), TimeText(record));
            for (int row = 0; row < m_list->topLevelItemCount(); ++row)
                QCOMPARE(Cell(row, k), loggedOfRow[row] < 0 ? QString() : ValueText(record.values[loggedOfRow[row]]));
        }
    };
    checkColumns(0);
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("recordDate"))->text(),
             QString::asprintf("%02d/%02d/%02d", records[0].month, records[0].day, records[0].year));
    // Position 0 is the newest record, so there is nothing newer to step to.
    QVERIFY(!Button("newerButton")->isEnabled());
    QVERIFY(Button("olderButton")->isEnabled());
    QVERIFY(Button("exportButton")->isEnabled());
    QVERIFY(SaveScreenshot(m_window.get(), QStringLiteral("history-list.png")));

    // "<<" with Shift steps sixteen records, without four; "|<" shows the oldest, ">|" the newest.
    const int count = static_cast<int>(records.size());
    // The position is the absolute one expected after the press, not the size of the step.
    struct Press {
        const char* button;
        Qt::KeyboardModifiers modifiers;
        int position;
    };
    // The presses build on each other from position 0: 0 + 16 = 16, + 4 = 20, + 1 = 21, - 4 = 17.
    // The oldest view stops at count - 4, where the fourth column holds the last record.
    // Reordering the rows changes the expected positions.
    const Press presses[] = {{"pageOlderButton", Qt::ShiftModifier, 16}, {"pageOlderButton", Qt::NoModifier, 20},
                             {"olderButton", Qt::NoModifier, 21},        {"pageNewerButton", Qt::NoModifier, 17},
                             {"oldestButton", Qt::NoModifier, count - 4}, {"newestButton", Qt::NoModifier, 0}};
    for (const Press& press : presses) {
        QTest::mouseClick(Button(press.button), Qt::LeftButton, press.modifiers);
        QTRY_COMPARE(Header(0), TimeText(records[static_cast<size_t>(press.position)]));
        QTRY_VERIFY(!m_window->IsBusy());
        // The position is kept in the manager's controller record, so it is checked there as well
        // as in the list.
        QCOMPARE(m_manager->GetController(kNorth).HistoryPosition(), press.position);
        checkColumns(press.position);
    }
    QVERIFY(m_host->events.empty());
}

void TestHistoryWindow::refreshAndLogNowFollowTheAdvancingLog()
{
    ShowWindow();
    const int pagesBefore = PageRequests(kNorth);
    // Numbering goes on where the initial records stopped, so the three new records differ from
    // those already in the window.
    LogRecords(kNorth, kNorthRecords, 3);
    QTest::mouseClick(Button("refreshButton"), Qt::LeftButton);
    std::vector<LogRecord> records = SimulatorRecords(kNorth);
    QTRY_COMPARE(Header(0), TimeText(records[0]));
    QCOMPARE(Header(2), TimeText(records[2]));
    // Only the pages the controller wrote since the last read are fetched again.
    QVERIFY(PageRequests(kNorth) - pagesBefore <= 2);

    // "Log now": the controller takes a record at once; only the page of the newest record is fetched.
    const int pagesBeforeLogNow = PageRequests(kNorth);
    QTest::mouseClick(Button("logNowButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
    // The controller added a record by itself, so the snapshot is taken again. The record that was
    // newest before is now records[1].
    records = SimulatorRecords(kNorth);
    QCOMPARE(m_host->requests.back(), std::string("<37>"));
    QTRY_COMPARE(Cell(0, 0), ValueText(records[0].values[0]));
    QCOMPARE(Header(1), TimeText(records[1]));
    QVERIFY(PageRequests(kNorth) - pagesBeforeLogNow <= 2);
    QVERIFY(MessageBox::shown().isEmpty());

    // A controller that refuses the sample: asked three times, then told.
    sim::Faults refuse;
    // Every answer to command 37 is replaced, so no retry can succeed and the full number of
    // attempts is seen.
    refuse.command = 37;
    refuse.replace = sim::Faults::kAlways;
    refuse.replacement = "<NO>";
    m_network->setFaults(kNorth, refuse);
    // Drops the successful request from before, so that the size checked below counts only the
    // refused attempts.
    m_host->requests.clear();
    QTest::mouseClick(Button("logNowButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
    QCOMPARE(m_host->requests.size(), size_t{3});
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().front().text,
             QStringLiteral("Cannot log data.\r\n\r\nThe controller may be busy.  Please try again."));
}

void TestHistoryWindow::aLogResetWhileTheWindowIsOpenShowsOnlyTheNewLog()
{
    // South's log over three pages, every page in the image after an export.
    LogRecords(kSouth, kSouthRecords, 370);
    ShowWindow();
    Tabs()->setCurrentIndex(kSouth);
    QTRY_COMPARE(Header(0), TimeText(SimulatorRecords(kSouth)[0]));
    QTRY_VERIFY(!m_window->IsBusy());
    // The export reads the whole log, so all of its pages are cached before the reset. Showing the
    // list alone would leave most of them unread, and stale pages could go unnoticed.
    FileDialog::setNextAnswer(m_folder->filePath(QStringLiteral("before-reset.txt")));
    QCOMPARE(m_window->ExportLog(kSouth), 1);

    // The data-logging dialog resets the log, the controller logs anew past where it was, then the
    // dialog rebuilds the window: the pages cached before the reset hold erased records that still
    // decode, and the log information alone cannot tell.
    m_network->withController(kSouth, [](sim::ControllerState& s) { s.memory.reset(false); });
    // Numbering from 1000 gives the new records other contents than the erased ones, so a page
    // kept from before the reset cannot match by chance.
    LogRecords(kSouth, 1000, 420);
    const int pagesBefore = PageRequests(kSouth);
    QCOMPARE(m_window->Rebuild(15), 1);
    // The rebuild goes back to the first tab, so South has to be selected again before its list
    // can be checked.
    QCOMPARE(Tabs()->currentIndex(), 0);
    Tabs()->setCurrentIndex(kSouth);
    const std::vector<LogRecord> records = SimulatorRecords(kSouth);
    QCOMPARE(static_cast<int>(records.size()), 420);
    QTRY_COMPARE(Header(0), TimeText(records[0]));
    QTRY_VERIFY(!m_window->IsBusy());
    QCOMPARE(Cell(0, 3), QString::number(records[3].values[0]));

    const QString path = m_folder->filePath(QStringLiteral("after-reset.txt"));
    FileDialog::setNextAnswer(path);
    QCOMPARE(m_window->ExportLog(kSouth), 1);
    QCOMPARE(ReadFile(path), ExpectedExport(kSouth));
    QCOMPARE(PageRequests(kSouth) - pagesBefore, 3); // every page read anew, once
}

void TestHistoryWindow::newGraphDrawsTheRecordsOfTheChosenController()
{
    ShowWindow();
    NewGraph(Entry(kNorth), {QStringLiteral("AirTemp"), QStringLiteral("Fan1")}, QStringLiteral("Warm days"));
    QCOMPARE(m_window->GraphCount(), 1);
    // Four controller tabs come first and graphs follow, so graph g sits at tab 4 + g.
    QCOMPARE(Tabs()->count(), 5);
    QCOMPARE(Tabs()->currentIndex(), 4);
    QCOMPARE(Tabs()->tabText(4), QStringLiteral("Warm days"));
    GraphWnd* graph = m_window->Graph(0);
    QVERIFY(graph->isVisible());
    QVERIFY(!m_list->isVisible());
    const std::vector<LogRecord> records = SimulatorRecords(kNorth);
    const GraphModel& model = graph->Model();
    QCOMPARE(model.RecordCount(), static_cast<int>(records.size()));
    // The series run from the oldest record to the newest.
    const int count = static_cast<int>(records.size());
    // The simulator's records start with the newest, the series with the oldest, so the index is
    // mirrored: series value 0 is records[count - 1], and value count - 1 is records[0].
    for (int k : {0, 1, 100, count - 1})
        QCOMPARE(model.Series(0).Value(k), records[static_cast<size_t>(count - 1 - k)].values[0]);
    // A graph tab reuses the list's buttons under other labels. The object names stay, so
    // "exportButton" removes the graph while one is shown.
    QCOMPARE(Button("exportButton")->text(), QStringLiteral("Delete graph"));
    QCOMPARE(Button("olderButton")->text(), QStringLiteral("Out"));
    QCOMPARE(Button("newerButton")->text(), QStringLiteral("In"));
    QCOMPARE(m_window->findChild<QLabel*>(QStringLiteral("recordDate"))->text(),
             QStringLiteral("%1/%2").arg(records[0].month).arg(records[0].day));
    QCOMPARE(m_window->GetControllerOfTab(4), kNorth);
    QVERIFY(SaveScreenshot(m_window.get(), QStringLiteral("history-graph.png")));

    // Back on the controller's tab the list shows again, the graph hides.
    Tabs()->setCurrentIndex(0);
    QTRY_VERIFY(!m_window->IsBusy());
    QVERIFY(m_list->isVisible());
    QVERIFY(!graph->isVisible());
    QCOMPARE(Button("olderButton")->text(), QStringLiteral("<"));
}

void TestHistoryWindow::anEntryThatNamesNoControllerMakesNoGraph()
{
    ShowWindow();
    NewGraph(QStringLiteral("Nowhere (127.0.0.99)"), {QStringLiteral("AirTemp")}, QStringLiteral("lost"));
    QCOMPARE(m_window->GraphCount(), 0);
    QCOMPARE(Tabs()->count(), 4);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().front().text, QStringLiteral("The controller is not in the list of controllers."));
    // A log too short to graph makes none either.
    MessageBox::clearShown();
    NewGraph(Entry(kGolden), {QStringLiteral("A")}, QStringLiteral("short"));
    QCOMPARE(m_window->GraphCount(), 0);
    // The dialog itself tells, after the window read the short log's geometry for it.
    QVERIFY(std::any_of(MessageBox::shown().begin(), MessageBox::shown().end(), [](const MessageBox::Shown& box) {
        return box.text == QStringLiteral("The controller does not have enough records to graph.");
    }));
}

void TestHistoryWindow::graphTabsKeepTheirGraphsWhenGraphsGoAndControllersCome()
{
    ShowWindow();
    NewGraph(Entry(kNorth), {QStringLiteral("AirTemp")}, QStringLiteral("one"));
    NewGraph(Entry(kSouth), {QStringLiteral("GhTemp")}, QStringLiteral("two"));
    NewGraph(Entry(kNorth), {QStringLiteral("AirRh")}, QStringLiteral("three"));
    QCOMPARE(m_window->GraphCount(), 3);
    // Kept as pointers to prove later that the same windows survive the moves of their tabs, and
    // not merely graphs with the same names.
    GraphWnd* first = m_window->Graph(0);
    GraphWnd* third = m_window->Graph(2);

    // The middle one goes: the others stay reachable through their moved tabs, tab 0 is selected.
    Tabs()->setCurrentIndex(5);
    QTRY_VERIFY(!m_window->IsBusy());
    // The answer is set before the click, because the question comes up while the click is being
    // handled.
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QTest::mouseClick(Button("exportButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
    QCOMPARE(MessageBox::shown().back().text, QStringLiteral("Do you want to remove the graph \"two\" ?"));
    QCOMPARE(m_window->GraphCount(), 2);
    // Seven tabs less one. Graph "three" moves from tab 6 to tab 5, and its controller must still
    // be found from the new place.
    QCOMPARE(Tabs()->count(), 6);
    QCOMPARE(Tabs()->currentIndex(), 0);
    QCOMPARE(Tabs()->tabText(5), QStringLiteral("three"));
    Tabs()->setCurrentIndex(5);
    QTRY_VERIFY(!m_window->IsBusy());
    QVERIFY(third->isVisible());
    QCOMPARE(m_window->GetControllerOfTab(5), kNorth);

    // A controller leaves the list while a graph tab is shown: the refresh rebuilds the tab row and
    // every graph keeps its own tab behind the controllers'.
    std::vector<std::string> entries;
    // South is left out, so from here on the manager's indexes no longer equal the simulator's:
    // kGolden and kLocked each move down by one.
    for (int c : {kNorth, kGolden, kLocked})
        entries.push_back(Entry(c).toStdString());
    m_manager->Clear();
    QCOMPARE(m_manager->AddMissing(entries), 3);
    m_window->OnRefresh(1);
    QTRY_VERIFY(!m_window->IsBusy());
    // Three controllers and two graphs: the graphs move to tabs 3 and 4 as the controller part of
    // the row shrinks.
    QCOMPARE(Tabs()->count(), 5);
    QCOMPARE(Tabs()->tabText(3), QStringLiteral("one"));
    QCOMPARE(Tabs()->tabText(4), QStringLiteral("three"));
    Tabs()->setCurrentIndex(3);
    QTRY_VERIFY(!m_window->IsBusy());
    QVERIFY(first->isVisible());
    // This is the graph's own index, which does not count the controller tabs: tab 3 less three
    // controllers is graph 0.
    QCOMPARE(m_window->GetCurrentGraph(), 0);
}

void TestHistoryWindow::commandsWaitWhileAGraphIsRead()
{
    ShowWindow();
    NewGraph(Entry(kNorth), {QStringLiteral("AirTemp")}, QStringLiteral("slow"));
    QCOMPARE(m_window->GraphCount(), 1);
    sim::Faults slow;
    slow.command = 5;
    // Set only after the graph exists, so just the rebuild is slow. At 60 ms a page the read of
    // the full ring is still running when the 150 ms timer fires.
    slow.delay = std::chrono::milliseconds(60);
    m_network->setFaults(kNorth, slow);

    // "Rebuild" reads every page again; meanwhile the pane's "Remove graph" arrives and a click lands.
    bool busySeen = false;
    // The starting values are the failing ones. If the timer never fired during the read, the
    // checks below would fail rather than pass unnoticed.
    bool deleteEnabled = true;
    bool graphThereDuringTheRead = false;
    QString progress;
    // Fires inside the rebuild click, which handles events while it reads. The results are checked
    // right after the click without waiting, so the timer must run before the click returns.
    QTimer::singleShot(150, m_window.get(), [&] {
        busySeen = m_window->IsBusy();
        deleteEnabled = Button("exportButton")->isEnabled();
        progress = Status();
        MessageBox::setNextAnswer(QMessageBox::Yes);
        // Queued, so the command arrives from the event loop as a separate event while the read is
        // under way. The inner timer then looks 20 ms later, to show that the command had not been
        // carried out at once.
        QMetaObject::invokeMethod(m_window.get(), "OnGraphCommand", Qt::QueuedConnection, Q_ARG(int, 500));
        QTest::mouseClick(Button("exportButton"), Qt::LeftButton);
        QTimer::singleShot(20, m_window.get(), [&] { graphThereDuringTheRead = m_window->GraphCount() == 1; });
    });
    QTest::mouseClick(Button("rebuildButton"), Qt::LeftButton);
    QVERIFY(busySeen);
    QVERIFY(!deleteEnabled);
    QVERIFY(graphThereDuringTheRead);
    QVERIFY2(QRegularExpression(QStringLiteral("^Collecting logged data\\.\\.\\.  Retrieving EEPROM page \\d+  "
                                               "\\(\\d+K / 64 K\\)$"))
                 .match(progress)
                 .hasMatch(),
             qPrintable(progress));
    // The command waited for the read and then ran once.
    QTRY_COMPARE(m_window->GraphCount(), 0);
    QTRY_VERIFY(!m_window->IsBusy());
    // One question in all: the waiting command asked once, and the click on the disabled button
    // left nothing behind.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(Tabs()->count(), 4);
}

void TestHistoryWindow::exportWritesTheWholeWrappedLogOldestFirst()
{
    ShowWindow();
    // The history position and the records logged since the window last looked do not matter.
    QTest::mouseClick(Button("pageOlderButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
    // Logged without a refresh, so the window's view of the log is five records behind when the
    // export begins. The export has to look at the log again by itself.
    LogRecords(kNorth, kNorthRecords, 5);
    const QString path = m_folder->filePath(QStringLiteral("north.txt"));
    FileDialog::setNextAnswer(path);
    QCOMPARE(m_window->ExportLog(kNorth), 1);
    QCOMPARE(FileDialog::asked().size(), 1);
    QCOMPARE(FileDialog::asked().front().title,
             QStringLiteral("Vireloom - Save controller North (%1) data log")
                 .arg(QString::fromStdString(m_network->controllerAddress(kNorth))));
    QCOMPARE(FileDialog::asked().front().start, m_folder->path());
    const QByteArray written = ReadFile(path);
    QCOMPARE(written, ExpectedExport(kNorth));
    // A value of -32768 is exported as that number and not as an empty column.
    QVERIFY(written.contains("\t-32768\t"));
    QVERIFY(MessageBox::shown().isEmpty());

    // A controller the window never showed: its geometry is read first, every record exported.
    const QString south = m_folder->filePath(QStringLiteral("south.txt"));
    FileDialog::setNextAnswer(south);
    QCOMPARE(m_window->ExportLog(kSouth), 1);
    QCOMPARE(ReadFile(south), ExpectedExport(kSouth));
    // Two heading lines, then one line for each record, every one ended by a line feed.
    QCOMPARE(ReadFile(south).count('\n'), 2 + kSouthRecords);
}

void TestHistoryWindow::exportMatchesTheGoldenExample()
{
    QFile golden(QStringLiteral(VIRELOOM_HISTORY_TEST_DATA "/export-golden.txt"));
    QVERIFY(golden.open(QIODevice::ReadOnly));
    QByteArray expected = golden.readAll();
    // The sample file holds a fixed address while the simulator gives its own, so the address is
    // replaced before the comparison. Everything else must match byte for byte.
    expected.replace("(127.0.0.5)", "(" + QByteArray::fromStdString(m_network->controllerAddress(kGolden)) + ")");
    const QString path = m_folder->filePath(QStringLiteral("gh1"));
    // The name has no extension and the file is read back under the same path, so the export must
    // not add one.
    FileDialog::setNextAnswer(path);
    QCOMPARE(m_window->ExportLog(kGolden), 1);
    QCOMPARE(ReadFile(path), expected);
}

void TestHistoryWindow::aPageThatNeverAnswersStopsTheExportAndLeavesTheListShowing()
{
    ShowWindow();
    // The oldest record follows the write position; the page after it never answers.
    const int write = m_network->withController(kNorth, [](sim::ControllerState& s) { return s.memory.writeAddress(); });
    // Pages are 1024 bytes. With a write address of 5000 the writing is in page 4, and page 5,
    // starting at 5120, is the silent one. In a full ring the oldest records lie there, so the
    // export meets it early.
    const int silent = write / 1024 + 1;
    sim::Faults faults;
    faults.silentPage = silent;
    m_network->setFaults(kNorth, faults);
    const int records = static_cast<int>(SimulatorRecords(kNorth).size());
    // Going back from the write position by the size of all records gives the oldest one. A result
    // below the start of the log has passed the start of the ring, and adding the ring's length
    // brings it back in.
    int oldest = write - kNorthRecordSize * records;
    if (oldest < kLogStart)
        oldest += kLogEnd - kLogStart;
    int exported = 0;
    // Counts the records that end at or before the silent page. One that begins earlier but
    // reaches into that page needs bytes from it, so it does not count as exported.
    for (int address = oldest; address + kNorthRecordSize <= silent * 1024; address += kNorthRecordSize)
        ++exported;

    const QString path = m_folder->filePath(QStringLiteral("partial.txt"));
    FileDialog::setNextAnswer(path);
    QCOMPARE(m_window->ExportLog(kNorth), -1);
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().front().text,
             QStringLiteral("The log could not be read completely: %1 of %2 records were exported.")
                 .arg(exported)
                 .arg(records));
    // One fetch's tries for the dead page, not one per record behind it.
    QCOMPARE(PageRequests(kNorth, silent), 3);
    QCOMPARE(ReadFile(path).count('\n'), 2 + exported);
    // What was written before the stop is kept and must be an exact beginning of the full export,
    // with no half record at its end.
    QVERIFY(ExpectedExport(kNorth).startsWith(ReadFile(path)));

    // The list's records lie elsewhere: they still show, and the window answers.
    QTest::mouseClick(Button("refreshButton"), Qt::LeftButton);
    QTRY_VERIFY(!m_window->IsBusy());
    QCOMPARE(Header(0), TimeText(SimulatorRecords(kNorth)[0]));
    QVERIFY(Button("exportButton")->isEnabled());
}

void TestHistoryWindow::exportsThatWriteNothing_data()
{
    QTest::addColumn<int>("controller");
    QTest::addColumn<QString>("answer"); // "-": no dialog expected, "": cancelled, "dir": the folder itself
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("message");
    // The rows go from refusals before the file dialog, through a cancelled dialog, to a path that
    // cannot be opened. Only the last gives -1 and a message; the others return 0 silently.
    QTest::newRow("no such controller") << 7 << QStringLiteral("-") << 0 << QString();
    QTest::newRow("negative index") << -1 << QStringLiteral("-") << 0 << QString();
    QTest::newRow("access refused") << kLocked << QStringLiteral("-") << 0 << QString();
    QTest::newRow("dialog cancelled") << kNorth << QString() << 0 << QString();
    QTest::newRow("a folder for a file") << kNorth << QStringLiteral("dir") << -1 << QStringLiteral("Cannot open log file.");
}

void TestHistoryWindow::exportsThatWriteNothing()
{
    QFETCH(int, controller);
    QFETCH(QString, answer);
    QFETCH(int, result);
    QFETCH(QString, message);
    // An answer is set only where a dialog is expected. Rows marked "-" must end before asking,
    // which the count of asked dialogs confirms.
    if (answer != QStringLiteral("-"))
        FileDialog::setNextAnswer(answer == QStringLiteral("dir") ? m_folder->path() : answer);
    QCOMPARE(m_window->ExportLog(controller), result);
    QCOMPARE(FileDialog::asked().size(), answer == QStringLiteral("-") ? 0 : 1);
    QCOMPARE(QDir(m_folder->path()).entryList(QDir::Files), QStringList());
    // A box must appear exactly when the row has a message, so an unexpected box fails as well as
    // a missing one.
    QCOMPARE(MessageBox::shown().isEmpty(), message.isEmpty());
    if (!message.isEmpty())
        QCOMPARE(MessageBox::shown().front().text, message);
    FileDialog::setTestMode(true);
}

void TestHistoryWindow::minimiseAndCloseReachTheControlPanel()
{
    ShowWindow();
    m_window->showMinimized();
    // Minimising is passed on to the host, and the window itself must not stay minimised.
    QTRY_COMPARE(m_host->shown.size(), size_t{1});
    QCOMPARE(m_host->shown.front(), std::make_pair(1, 2));
    QVERIFY(!m_window->isMinimized());
    QTest::mouseClick(Button("closeButton"), Qt::LeftButton);
    QCOMPARE(m_host->closed, 1);
    QVERIFY(!m_window->isVisible());
    QCOMPARE(m_host->waitCursor, 0);
}

void TestHistoryWindow::aResizeRefreshesOnceTheDraggingStops()
{
    ShowWindow();
    // Each refresh asks for the log information, so the number of "<34>" requests tells how many
    // refreshes have reached the controller.
    const auto logInfoRequests = [this] {
        const auto texts = m_network->requestLog().texts(kNorth);
        return std::count(texts.begin(), texts.end(), std::string("<34>"));
    };
    const auto before = logInfoRequests();
    auto* settled = m_window->findChild<QTimer*>(QStringLiteral("resizeSettled"));
    for (int step = 1; step <= 10; ++step) {
        m_window->resize(m_window->width() + 7, m_window->height() + 3);
        // Delivers the resize event of each step. Without it Qt could merge the ten steps into
        // one, and the test would not imitate dragging.
        QCoreApplication::processEvents();
    }
    QVERIFY(settled->isActive());
    QCOMPARE(logInfoRequests(), before); // nothing read while the border moves
    // Exactly one more request after ten resizes: the steps share a single refresh, started when
    // the timer runs out.
    QTRY_COMPARE(logInfoRequests(), before + 1);
    QTRY_VERIFY(!m_window->IsBusy());
    QVERIFY(!settled->isActive()); // and no second refresh to come
    QCOMPARE(m_list->geometry(), m_window->findChild<QWidget*>(QStringLiteral("graphArea"))->rect());
}

// Supplies main() with a QApplication, which the widgets need. The class with Q_OBJECT is defined
// in this source file, so its generated moc code is included after it.
QTEST_MAIN(TestHistoryWindow)
#include "test_history_window.moc"
