// The History window in the program's own composition: the real application object with its
// records, reads and settings file, the Control Panel and Remote I/O windows the view factory makes,
// and simulated greenhouses whose first log has wrapped. The grower's road: the History button,
// the newest records in the list, a new graph, the export, the application's "save the log first"
// with the result its caller relies on, and the Remote I/O window's History button.

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "core/records/moorwarden.h"
#include "history/dlgcontrollerlog.h"
#include "history/dlgselectgraphvars.h"
#include "history/graphwnd.h"
#include "history/historylist.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "network.h"
#include "panel/dlgcontrolpanel.h"
#include "programwindows.h"
#include "quickprogramparts.h"
#include "shelltestsupport.h"
#include "simulatedlogs.h"
#include "widgets/filedialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace vireloom::test;

namespace {

// QTest::qWaitFor handles events and returns as soon as its condition holds, so the full ten
// seconds pass only on a failure.
constexpr int kWaitMs = 10000;

// Hidden windows are found too, which WalkTheRoad relies on to get the History window before it is
// first shown. The title must match exactly; no match gives nullptr.
QWidget* TopLevel(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets())
        if (window->windowTitle() == title)
            return window;
    return nullptr;
}

QByteArray ReadFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// Qt Test runs the private slots as tests; the helpers stand in a plain private section so that
// they run just where the test calls them, sharing the greenhouses and the folder as members.
class TestHistoryOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void theGrowersRoadFromTheHistoryButtonToTheExport();

private:
    void WalkTheRoad(ManagerApp& app, DlgControlPanel& panel);
    void ListAndGraph(DlgControllerLog& history);
    void Exports(ManagerApp& app, DlgControllerLog& history);
    // Builds the "name (address)" text used as the settings value, as the entry looked up in the
    // new-graph dialog and as the controller in the expected export. The index must be 0 to 3, and
    // m_network must already be set.
    QString Entry(int controller) const
    {
        const char* names[] = {"North", "South", "GH1", "Locked"};
        return QString::fromStdString(std::string(names[controller]) + " (" + m_network->controllerAddress(controller)
                                      + ")");
    }

    std::unique_ptr<sim::Network> m_network;
    QTemporaryDir m_folder;
};

void TestHistoryOnApplication::initTestCase()
{
    // tzset makes the C library take up the new TZ, so local times come out as UTC whatever zone
    // the machine is in.
    qputenv("TZ", "UTC");
    tzset();
    MessageBox::setTestMode(true);
    FileDialog::setTestMode(true);
}

void TestHistoryOnApplication::theGrowersRoadFromTheHistoryButtonToTheExport()
{
    std::string error;
    m_network = StartHistoryGreenhouses(error);
    QVERIFY2(m_network != nullptr, error.c_str());
    const QString settingsPath = m_folder.filePath(QStringLiteral("Vireloom.conf"));
    {
        // The block ends before the application is built: the QSettings destructor writes the
        // values out, so the file is complete when the program's parts get its path.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), m_folder.path());
        for (int c = 0; c < m_network->controllerCount(); ++c)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(c), Entry(c));
    }
    // Declared before app, and so destroyed after it, because the parts are given its address.
    MemorySecretStore secrets;
    ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, m_folder.path(), &secrets);
    parts.instanceName = QStringLiteral("vireloom-history-test-%1").arg(QCoreApplication::applicationPid());
    ManagerApp app(parts);

    // The composition main() runs.
    const int result = app.run({QStringLiteral("a")}, [this](ManagerApp& running) {
        ProgramWindows windows(running);
        DlgControlPanel& panel = windows.panel();
        panel.setStartupTimings({10, 30});
        // Queued before Run() so that the walk starts from the event loop. The references it
        // captures stay valid because Run() returns before this scope ends.
        QTimer::singleShot(0, &panel, [&] {
            WalkTheRoad(running, panel);
            // A failed check returns from WalkTheRoad alone, so the exit is still requested after
            // a failure.
            panel.OnExitProgram();
        });
        return windows.Run();
    });
    QCOMPARE(result, 1);
    // Without the Control Panel the application's export saves nothing, and says so.
    QCOMPARE(app.ExportHistoryLog(kNorth), 0);
}

void TestHistoryOnApplication::WalkTheRoad(ManagerApp& app, DlgControlPanel& panel)
{
    QVERIFY(QTest::qWaitFor([&] { return app.startupPhase() == 3 && panel.isVisible(); }, kWaitMs));
    QVERIFY(TopLevel(QStringLiteral("Vireloom Controller Logs")) != nullptr);
    auto* history = qobject_cast<DlgControllerLog*>(TopLevel(QStringLiteral("Vireloom Controller Logs")));
    QVERIFY(history != nullptr);
    QVERIFY(!history->isVisible());

    // The Control Panel's History button.
    auto* historyButton = panel.findChild<QPushButton*>(QStringLiteral("historyButton"));
    // A simulated click on a disabled button has no effect, so the test first waits for it to be
    // enabled.
    QVERIFY(QTest::qWaitFor([&] { return historyButton->isEnabled(); }, kWaitMs));
    QTest::mouseClick(historyButton, Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return history->isVisible(); }, kWaitMs));
    // The mask leaves just the History bit, so other open views do not disturb the comparison.
    QCOMPARE(panel.openViews() & DlgControlPanel::ViewHistory, int(DlgControlPanel::ViewHistory));
    // Comes before Exports, which logs four more records on North and would change what the list
    // and the graph are compared with.
    ListAndGraph(*history);
    // QVERIFY and QCOMPARE return just from the function they stand in, so a failure in a helper
    // has to be asked for here before going on.
    if (QTest::currentTestFailed())
        return;
    Exports(app, *history);
    if (QTest::currentTestFailed())
        return;

    // Closed by the user it stays away; the Remote I/O window's History button brings it back.
    QTest::mouseClick(history->findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    QVERIFY(!history->isVisible());
    QCOMPARE(panel.openViews() & DlgControlPanel::ViewHistory, 0);
    QWidget* remoteIo = TopLevel(QStringLiteral("Vireloom Monitor and Remote I/O"));
    QVERIFY(remoteIo != nullptr);
    // click() also works on a button whose window is not showing, and this window's visibility is
    // not checked.
    remoteIo->findChild<QPushButton*>(QStringLiteral("buttonHistory"))->click();
    QVERIFY(QTest::qWaitFor([&] { return history->isVisible(); }, kWaitMs));
    QVERIFY(QTest::qWaitFor([&] { return !history->IsBusy(); }, kWaitMs));
    QVERIFY(!app.waitCursorShown());
}

void TestHistoryOnApplication::ListAndGraph(DlgControllerLog& history)
{
    auto* list = history.findChild<HistoryList*>();
    const std::vector<LogRecord> records = SimulatorRecords(*m_network, kNorth);
    const auto header = [list](int k) { return list->headerItem()->text(HistoryList::RecordColumn(k)); };
    // Both conditions share one wait, since the header may already be right while the window is
    // still busy.
    QVERIFY(QTest::qWaitFor([&] { return header(0) == TimeText(records[0]) && !history.IsBusy(); }, kWaitMs));
    QCOMPARE(header(3), TimeText(records[3]));
    QCOMPARE(list->topLevelItem(0)->text(2), QStringLiteral("AirTemp"));
    QCOMPARE(list->topLevelItem(0)->text(HistoryList::RecordColumn(0)), QString::number(records[0].values[0]));
    QVERIFY(SaveScreenshot(&history, QStringLiteral("history-on-application-list.png")));

    // A new graph of North's air temperature, through the new-graph dialog the window runs.
    const QString north = Entry(kNorth);
    // Set up before the click below, because the dialog is modal and the click does not return
    // until it closes.
    whenModal<DlgSelectGraphVars>([north](DlgSelectGraphVars& dialog) {
        auto* controllers = dialog.findChild<QComboBox*>(QStringLiteral("controller"));
        controllers->setCurrentIndex(controllers->findText(north));
        // setCurrentIndex does not emit activated, which Qt keeps for a choice by the user, so the
        // signal is sent by hand.
        emit controllers->activated(controllers->currentIndex());
        auto* logged = dialog.findChild<QListWidget*>(QStringLiteral("loggedVariables"));
        // The space after AirTemp ends the name: an entry starting with "AirTemp2" would not be
        // selected.
        for (int row = 0; row < logged->count(); ++row)
            logged->item(row)->setSelected(logged->item(row)->text().startsWith(QStringLiteral("AirTemp ")));
        dialog.findChild<QPushButton*>(QStringLiteral("addVariables"))->click();
        dialog.accept();
    });
    QTest::mouseClick(history.findChild<QPushButton*>(QStringLiteral("newGraphButton")), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return history.GraphCount() == 1 && !history.IsBusy(); }, kWaitMs));
    auto* tabs = history.findChild<QTabBar*>();
    QCOMPARE(tabs->tabText(tabs->currentIndex()), QStringLiteral("graph 1"));
    const GraphModel& model = history.Graph(0)->Model();
    QCOMPARE(model.RecordCount(), static_cast<int>(records.size()));
    // The graph runs the other way from the list: its last point, RecordCount() - 1, is the newest
    // record, records[0].
    QCOMPARE(model.Series(0).Value(model.RecordCount() - 1), records[0].values[0]);
    QVERIFY(SaveScreenshot(&history, QStringLiteral("history-on-application-graph.png")));
    tabs->setCurrentIndex(0);
    QVERIFY(QTest::qWaitFor([&] { return list->isVisible() && !history.IsBusy(); }, kWaitMs));
}

void TestHistoryOnApplication::Exports(ManagerApp& app, DlgControllerLog& history)
{
    // The Export button, after the controller logged more: the file starts at log folder.
    LogRecords(*m_network, kNorth, kNorthRecords, 4);
    const QString northFile = m_folder.filePath(QStringLiteral("north.txt"));
    // Earlier questions are forgotten so that the count of 1 below stands for this export alone.
    FileDialog::clearAsked();
    FileDialog::setNextAnswer(northFile);
    QTest::mouseClick(history.findChild<QPushButton*>(QStringLiteral("exportButton")), Qt::LeftButton);
    QVERIFY(QTest::qWaitFor([&] { return !history.IsBusy(); }, kWaitMs));
    QCOMPARE(FileDialog::asked().size(), 1);
    QCOMPARE(FileDialog::asked().front().start, m_folder.path());
    // The expected text is built from the simulator at this point, so it includes the four records
    // just logged; an export of what the list had read earlier would not match.
    QCOMPARE(ReadFile(northFile), ExpectedExport(*m_network, kNorth, Entry(kNorth)));

    // "Save the log first" of the data-logging dialog: 1 only when every record is in the file.
    const QString southFile = m_folder.filePath(QStringLiteral("south.txt"));
    FileDialog::setNextAnswer(southFile);
    QCOMPARE(app.ExportHistoryLog(kSouth), 1);
    QCOMPARE(ReadFile(southFile), ExpectedExport(*m_network, kSouth, Entry(kSouth)));
    // A null string stands for a dialog the user cancelled.
    FileDialog::setNextAnswer(QString());
    QCOMPARE(app.ExportHistoryLog(kSouth), 0); // cancelled: nothing saved, the log must stay
    sim::Faults silent;
    silent.command = 5;
    silent.drop = sim::Faults::kAlways;
    m_network->setFaults(kSouth, silent);
    // South was exported in full a moment ago. Dropping what is held of its log forces new reads,
    // which the fault then leaves unanswered.
    app.network().InvalidateLogImage(kSouth, -1);
    MessageBox::clearShown();
    FileDialog::setNextAnswer(m_folder.filePath(QStringLiteral("south-again.txt")));
    QCOMPARE(app.ExportHistoryLog(kSouth), -1); // its pages no longer answer: not saved
    QCOMPARE(MessageBox::shown().size(), 1);
    QVERIFY(MessageBox::shown().front().text.startsWith(QStringLiteral("The log could not be read completely: 0 of ")));
    // Default faults let South answer again for the rest of the walk.
    m_network->setFaults(kSouth, sim::Faults{});
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The walk closes and reopens windows; without this, Qt could end the event loop when the last
    // visible one closes.
    QApplication::setQuitOnLastWindowClosed(false);
    TestHistoryOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_history_on_application.moc"
