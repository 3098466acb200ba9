// The setup wizard in the program's own composition (the real application object, the Control
// Panel and the windows the program's view factory makes) against simulated greenhouses.
//
// A new grower's first start: the program asks whether to configure the empty list; Yes opens the
// wizard, which walks the eight steps on the real dialogs (the serial set-up, the LAN scan, the pick,
// the I/O modules, the data logging, the program editor, the PC tasks) and hands the list over to the Control Panel.
// A grower who removes the first of two controllers after looking at the second one's log: the
// History window then fetches the second controller's log again rather than showing the first one's.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <string>

#include "core/protocol/pcaddress.h"
#include "history/dlgcontrollerlog.h"
#include "history/historylist.h"
#include "logging/dlgconfigurelog.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "modules/dlgconfigureio.h"
#include "network/dlgiprange.h"
#include "panel/dlgcontrolpanel.h"
#include "pcsettings/dlgpcsettings.h"
#include "program/dlgconfigurecode.h"
#include "programwindows.h"
#include "quickprogramparts.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "scannednetwork.h"
#include "screenshot.h"
#include "serial/dlgsetupcontroller.h"
#include "shelltestsupport.h"
#include "simulatedlogs.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"
#include "wizard/dlgaddscan.h"
#include "wizard/dlgpickcontroller.h"
#include "wizard/swppgeneric.h"
#include "wizard/swpssetup.h"

using namespace vireloom;

namespace {

constexpr int kWaitMs = 15000;

// Finds a window by its exact title and passes over hidden ones; null when there is none. Callers
// cast the result with qobject_cast, which also takes null.
QWidget* topLevel(const QString& title)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == title && window->isVisible())
            return window;
    }
    return nullptr;
}

// Gives null when the window has no button of that name. The program editor's step relies on this
// to choose its way of closing.
QPushButton* button(QWidget& window, const char* name)
{
    return window.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Works on the page shown at the moment, so the same number means another choice after Next:
// option 1 is clicked on two different pages when a controller is removed.
void choose(SwPsSetup& wizard, int option)
{
    wizard.ActivePage()->findChild<QRadioButton*>(QStringLiteral("option%1").arg(option))->click();
}

// The application on a settings file of the test's own, its controller list \a entries.
struct Application {
    // Two entries become the keys Controller_0 and Controller_1. With an empty list no such key is
    // written, and the program then asks whether to configure it.
    explicit Application(const QStringList& entries)
    {
        settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
        for (int c = 0; c < entries.size(); ++c)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(c), entries[c]);
        parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
    }
    // Opens the file anew on each call, so it sees what the application has saved. A missing key
    // gives an empty text, which is how the tests find the end of the list.
    QString stored(int c) const
    {
        return QSettings(settingsPath, QSettings::IniFormat)
            .value(QStringLiteral("Controllers/Controller_%1").arg(c))
            .toString();
    }

    QTemporaryDir folder;
    QString settingsPath;
    // The parts hold a pointer to this store. An Application must therefore outlive the ManagerApp
    // made from its parts; both tests declare it first.
    test::MemorySecretStore secrets;
    ManagerApp::Parts parts;
};

} // namespace

// Both tests run the program with its real windows and steer it by handlers for the modal ones,
// armed before the click that opens them. Results are gathered in locals and compared after run()
// has returned.
class TestSetupWizardOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        qputenv("VIRELOOM_LOOPBACK_ONLY", "1");
        MessageBox::setTestMode(true);
    }
    void cleanupTestCase() { MessageBox::setTestMode(false); }

    void aNewGrowerIsLedThroughTheWholeSetUp();
    void removingAControllerMakesTheHistoryWindowFetchTheOtherOneAgain();
};

// Every step follows one pattern: arm a handler for the window of the step, then press Next, which
// opens that window and comes back when it is closed. The handlers note the step number, and the
// final comparison checks the whole walk at once.
void TestSetupWizardOnApplication::aNewGrowerIsLedThroughTheWholeSetUp()
{
    const uint32_t block = test::randomLoopbackBlock();
    const auto at = [block](uint32_t hostPart) { return test::dottedAddress(block | hostPart); };
    qputenv("VIRELOOM_PC_ADDRESS", QByteArray::fromStdString(at(1)));
    PcAddress::forgetCached();
    // The names take addresses upward from the given one: North gets host part 2 and South 3, with
    // 1 left for the PC.
    sim::NetworkDescription description = test::namedControllers(at(2), {"North", "South"});
    // One module per house, named after it ("North-T"), so that the modules and logging steps have
    // something to read.
    for (sim::ControllerDescription& house : description.controllers)
        house.modules = {test::SimModule(1, house.name + "-T", 0x00A10000u, {"Horn", "Fan", "Vent", "Temp"})};
    const std::unique_ptr<sim::Network> network = test::scannedNetwork(description);
    network->start();
    const QString north = QString::fromStdString("North (" + at(2) + ")");
    const QString south = QString::fromStdString("South (" + at(3) + ")");

    Application application({});
    ManagerApp app(application.parts);
    // One entry for each window in the order they open. A step left out, repeated or out of turn
    // shows as a difference in this list.
    QStringList walked;
    int remoteIoTabs = 0;
    const int result = app.run({}, [&](ManagerApp& host) {
        ProgramWindows windows(host);
        DlgControlPanel& panel = windows.panel();
        panel.setStartupTimings({10, 50});
        // "The list of controllers is empty": its default, Yes, opens the wizard.
        test::whenModal<SwPsSetup>([&](SwPsSetup& wizard) {
            // The step page is kept for the whole walk because it knows the current step number,
            // which note() adds to each entry.
            SwPpGeneric& steps = wizard.StepPage();
            const auto next = [&] { button(wizard, "nextButton")->click(); };
            const auto note = [&](const char* what) {
                walked << QStringLiteral("%1 on step %2").arg(QLatin1String(what)).arg(steps.Step());
            };
            // Option 0 of the first page starts the guided set-up; the second test takes option 1
            // to reach the list of controllers.
            choose(wizard, 0);
            next();
            // 1: the serial set-up, closed.
            test::whenModal<DlgSetupController>([&](DlgSetupController& serial) {
                note("serial");
                button(serial, "closeButton")->click();
            });
            next();
            // 2: the LAN scan by the proposed broadcast; both houses answer and are asked their names.
            test::whenModal<DlgAddScan>([&](DlgAddScan& add) {
                note("scan");
                // Listening starts before the scan button is pressed, so a quick end of the scan
                // is not missed.
                QSignalSpy ended(&add, &DlgAddScan::scanEnded);
                add.findChild<QRadioButton*>(QStringLiteral("scanOption"))->click();
                test::whenModal<DlgIpRange>([](DlgIpRange& range) { range.accept(); });
                button(add, "scanButton")->click();
                (void)QTest::qWaitFor([&] { return !ended.isEmpty(); }, kWaitMs);
                // Pressed even after a timeout, so that the wizard goes on and the test ends. A
                // house that was not found would be missing from the stored list checked below.
                button(add, "okButton")->click();
            });
            next();
            // 3: South picked.
            test::whenModal<DlgPickController>([&](DlgPickController& pick) {
                note("pick");
                // Row 0 is North and row 1 South; the later steps then deal with South.
                pick.findChild<QListWidget*>(QStringLiteral("controllerList"))->setCurrentRow(1);
                test::saveScreenshot(pick, QStringLiteral("wizard-on-application-pick.png"));
                button(pick, "okButton")->click();
            });
            next();
            // 4: South's I/O modules, read from the controller, then closed.
            test::whenModal<DlgConfigureIO>([&](DlgConfigureIO& io) {
                bool read = false;
                // Connected before the wait starts to handle events, so the first read cannot
                // finish unnoticed.
                QObject::connect(&io, &DlgConfigureIO::firstReadFinished, &io, [&read] { read = true; });
                note("modules");
                if (!QTest::qWaitFor([&] { return read; }, kWaitMs))
                    walked << QStringLiteral("the modules were not read");
                button(io, "closeButton")->click();
            });
            next();
            // 5: South's data logging, read from the controller; Cancel keeps the step, OK completes it.
            test::saveScreenshot(wizard, QStringLiteral("wizard-on-application-step-5.png"));
            // The first round cancels and the second presses OK. Both must note step 5, which
            // proves that a cancelled window does not move the wizard on.
            for (const bool ok : {false, true}) {
                test::whenModal<DlgConfigureLog>([&, ok](DlgConfigureLog& logging) {
                    bool read = false;
                    QObject::connect(&logging, &DlgConfigureLog::firstReadFinished, &logging, [&read] { read = true; });
                    note(ok ? "logging" : "logging cancelled");
                    (void)QTest::qWaitFor([&] { return read; }, kWaitMs);
                    // Both ways close the window, but only OK counts as done for the wizard.
                    ok ? button(logging, "okButton")->click() : logging.reject();
                });
                next();
            }
            // 6: the program editor, closed.
            test::whenModal<DlgConfigureCode>([&](DlgConfigureCode& editor) {
                note("program");
                // Closes the editor by its button if it has one of that name, else by accepting
                // the dialog.
                button(editor, "closeButton") ? button(editor, "closeButton")->click() : editor.accept();
            });
            next();
            // 7: the PC tasks, OK.
            test::whenModal<DlgPcSettings>([&](DlgPcSettings& settings) {
                note("pc tasks");
                settings.accept();
            });
            next();
            // The last step opens no window of its own, so it is noted directly and not from a
            // handler.
            note("finish");
            test::saveScreenshot(wizard, QStringLiteral("wizard-on-application-step-8.png"));
            // Ends the wizard; the Control Panel can then take over the list that was built up.
            button(wizard, "finishButton")->click();
        });
        QTimer::singleShot(0, &panel, [&] {
            // The Control Panel took the list over: the Remote I/O window polls both houses.
            DlgMonitorAndRemoteIO* remoteIo = nullptr;
            (void)QTest::qWaitFor([&] {
                // Looked up anew on each try, since the window may appear only after the list is
                // handed over. A window of another type with that title gives null.
                remoteIo = qobject_cast<DlgMonitorAndRemoteIO*>(topLevel(QStringLiteral("Vireloom Monitor and Remote I/O")));
                return remoteIo != nullptr && remoteIo->Tabs()->count() == 2 && remoteIo->List()->topLevelItemCount() > 0;
            }, kWaitMs);
            // After a timeout the window may still exist with too few tabs. Its real count is then
            // recorded, so the failed check shows that number.
            if (remoteIo != nullptr) {
                remoteIoTabs = remoteIo->Tabs()->count();
                test::saveScreenshot(*remoteIo, QStringLiteral("remote-io-after-setup-wizard.png"));
            }
            panel.OnExitProgram();
        });
        return panel.Run();
    });

    QCOMPARE(result, 1);
    QCOMPARE(walked, (QStringList{QStringLiteral("serial on step 1"), QStringLiteral("scan on step 2"),
                                  QStringLiteral("pick on step 3"), QStringLiteral("modules on step 4"),
                                  QStringLiteral("logging cancelled on step 5"), QStringLiteral("logging on step 5"),
                                  QStringLiteral("program on step 6"), QStringLiteral("pc tasks on step 7"),
                                  QStringLiteral("finish on step 8")}));
    QCOMPARE(remoteIoTabs, 2);
    QCOMPARE(application.stored(0), north);
    QCOMPARE(application.stored(1), south);
    // Just two entries: the scan has added neither house twice.
    QVERIFY(application.stored(2).isEmpty());
    // The simulated controllers must have understood all that the program sent them during the
    // walk.
    QCOMPARE(network->requestLog().malformedCount(), 0);
}

// South starts as the second controller and becomes the first when North is removed. The test
// compares the newest record, the number of rows and the count of page requests before and after,
// since the old pages at that place belong to North.
void TestSetupWizardOnApplication::removingAControllerMakesTheHistoryWindowFetchTheOtherOneAgain()
{
    // North and South of the History window's greenhouses; South's log is the shorter one.
    sim::NetworkDescription description = test::HistoryGreenhouses();
    // Keeps the first two greenhouses, so the indexes of North and South fit the description, the
    // network and the program's list alike.
    description.controllers.resize(2);
    auto network = std::make_unique<sim::Network>(description);
    std::string error;
    QVERIFY2(network->start(error), error.c_str());
    // The two logs differ in length, so the number of rows alone can tell whose log the window
    // shows.
    test::LogRecords(*network, test::kNorth, 0, test::kNorthRecords);
    test::LogRecords(*network, test::kSouth, 0, test::kSouthRecords);
    // Builds the list text from the address the running network gives, so it is usable only after
    // the network has started.
    const auto entry = [&](int c) {
        return QString::fromStdString(description.controllers[static_cast<size_t>(c)].name + " (" +
                                      network->controllerAddress(c) + ")");
    };
    // Record 0 is the newest. Its time is the text expected at the head of the window's first
    // record column.
    const QString southNewest = test::TimeText(test::SimulatorRecords(*network, test::kSouth)[0]);
    const QString northNewest = test::TimeText(test::SimulatorRecords(*network, test::kNorth)[0]);
    Application application({entry(test::kNorth), entry(test::kSouth)});
    ManagerApp app(application.parts);
    int southPagesBefore = 0;
    int southPagesAfter = 0;
    QString newestBefore;
    QString newestAfter;
    int tabsAfter = 0;
    int rowsBefore = 0;
    int rowsAfter = 0;
    const int result = app.run({QStringLiteral("a")}, [&](ManagerApp& host) {
        ProgramWindows windows(host);
        DlgControlPanel& panel = windows.panel();
        panel.setStartupTimings({10, 30});
        QTimer::singleShot(0, &panel, [&] {
            auto* historyButton = panel.findChild<QPushButton*>(QStringLiteral("historyButton"));
            // The history is opened only when the start is complete and the button can be used. If
            // that never comes, the program exits and the empty results fail the checks.
            if (!QTest::qWaitFor([&] { return app.startupPhase() == 3 && historyButton->isEnabled(); }, kWaitMs)) {
                panel.OnExitProgram();
                return;
            }
            QTest::mouseClick(historyButton, Qt::LeftButton);
            auto* history = qobject_cast<DlgControllerLog*>(topLevel(QStringLiteral("Vireloom Controller Logs")));
            auto* list = history ? history->findChild<HistoryList*>() : nullptr;
            // Uses the list without a check of its own, so it may be called only inside the branch
            // where the list was found.
            const auto newest = [&] { return list->headerItem()->text(HistoryList::RecordColumn(0)); };
            if (list != nullptr) {
                // South's log viewed, once North's first showing is done: its pages are in record 1's image.
                (void)QTest::qWaitFor([&] { return newest() == northNewest && !history->IsBusy(); }, kWaitMs);
                // The tabs follow the order of the controllers, so the controller's index is also
                // its tab.
                history->findChild<QTabBar*>()->setCurrentIndex(test::kSouth);
                (void)QTest::qWaitFor([&] { return newest() == southNewest && !history->IsBusy(); }, kWaitMs);
                newestBefore = newest();
                rowsBefore = list->topLevelItemCount();
                test::saveScreenshot(*history, QStringLiteral("history-before-wizard-removal.png"));
                // The baseline, taken once South's log is completely shown. Later requests of this
                // kind to South can only come from fetching again.
                southPagesBefore = network->requestLog().count(test::kSouth, 5);

                // Setup: the task list, North removed, Done.
                test::whenModal<SwPsSetup>([&](SwPsSetup& wizard) {
                    choose(wizard, 1);
                    button(wizard, "nextButton")->click();
                    // Next has brought up the page with the controllers, on which row 0 is North.
                    // The row must be chosen before the removal.
                    wizard.ActivePage()->findChild<QListWidget*>(QStringLiteral("controllerList"))->setCurrentRow(0);
                    choose(wizard, 1);
                    // The question whether to remove the controller comes up inside the next
                    // click, so its answer has to be ready by now.
                    MessageBox::setNextAnswer(QMessageBox::Yes);
                    button(wizard, "nextButton")->click();
                    test::saveScreenshot(wizard, QStringLiteral("wizard-on-application-after-removal.png"));
                    button(wizard, "cancelButton")->click();
                });
                // The wizard runs inside this click. When it returns, North is removed and the
                // wizard is closed.
                panel.findChild<QPushButton*>(QStringLiteral("setupButton"))->click();

                // South now lives in record 0, whose image held North's pages: they are fetched anew.
                (void)QTest::qWaitFor([&] {
                    // The window is also idle before the new fetch begins, so being idle proves
                    // nothing alone. The grown number of requests shows that the fetch has really
                    // started.
                    return history->findChild<QTabBar*>()->count() >= 1 && !history->IsBusy() &&
                           network->requestLog().count(test::kSouth, 5) > southPagesBefore;
                }, kWaitMs);
                // South's tab has moved from index 1 to index 0.
                history->findChild<QTabBar*>()->setCurrentIndex(0);
                (void)QTest::qWaitFor([&] { return newest() == southNewest && !history->IsBusy(); }, kWaitMs);
                newestAfter = newest();
                rowsAfter = list->topLevelItemCount();
                tabsAfter = history->findChild<QTabBar*>()->count();
                southPagesAfter = network->requestLog().count(test::kSouth, 5);
                test::saveScreenshot(*history, QStringLiteral("history-after-wizard-removal.png"));
            }
            // Reached with or without a history window, so that run() returns in both cases.
            panel.OnExitProgram();
        });
        return windows.Run();
    });

    QCOMPARE(result, 1);
    QCOMPARE(newestBefore, southNewest);
    QVERIFY(southPagesBefore > 0);
    // The right text at the head could also come from an old copy; only the higher count shows
    // that the controller was asked again.
    QVERIFY2(southPagesAfter > southPagesBefore, "South's log was not fetched again");
    QCOMPARE(newestAfter, southNewest);
    QCOMPARE(tabsAfter, 1);
    QVERIFY(rowsBefore > 0);
    // Rows left over from North's longer log would make the second number larger.
    QCOMPARE(rowsAfter, rowsBefore);
    // South has moved up from entry 1 to entry 0, and the old entry 1 is removed from the file and
    // not left behind.
    QCOMPARE(application.stored(0), entry(test::kSouth));
    QVERIFY(application.stored(1).isEmpty());
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Windows open and close throughout these tests; closing the last visible one must not end the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    TestSetupWizardOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_setup_wizard_on_application.moc"
