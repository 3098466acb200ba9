// The Process window in the program's own composition: the real application object, Control Panel
// and view factory against the simulated demo greenhouse, whose houses run their programs. The
// grower's road: the Remote I/O window's Process button, a tab, the live values, Modify,
// Advanced writing the one parameter the grower changed, and the controller configuration's Peek.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include "configurecontrolleropener.h"
#include "managerapp.h"
#include "network.h"
#include "panel/dlgcontrolpanel.h"
#include "process/peekvaluelist.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "shelltestsupport.h"
#include "simulatedprocess.h"
#include "widgets/editablelistctrl.h"
#include "widgets/inplaceedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using vireloom::test::Cell;
using vireloom::test::RowNamed;
using vireloom::test::SaveScreenshot;

namespace {

// Runs the application against the simulated demo network and walks through its windows as a user
// would. The test function writes a settings file, starts the application and its Control Panel,
// and queues Walk to run inside the panel's event loop. Walk clicks through the windows in a fixed
// order, each step building on the values the one before has written. Results are checked twice:
// in the widgets, and in the simulated controller's variables and request log.
constexpr int kWaitMs = 20000;

// Finds a window by object name among the visible ones only, so one that exists but is hidden does
// not count. Gives null when there is none, which lets Walk poll it until the window opens.
QWidget* TopLevel(const QString& objectName)
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == objectName && window->isVisible())
            return window;
    }
    return nullptr;
}

} // namespace

class TestProcessOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void theGrowerChangesParametersOfARunningProgram();

private:
    void Walk(ManagerApp& app, DlgControlPanel& panel);
    // Reads straight from the simulated controller, so a check does not depend on what a window
    // shows.
    int Variable(const std::string& name);
    int Peeks() const;

    QTemporaryDir m_folder;
    // Started once before the test and dropped after it, so it runs on through the application's
    // whole life.
    std::unique_ptr<sim::Network> m_network;
    // Set on the last line of Walk. A failed check returns from Walk alone and the caller goes on,
    // so this flag tells whether the walk reached its end.
    bool m_walked = false;
};

void TestProcessOnApplication::initTestCase()
{
    MessageBox::setTestMode(true);
    m_network = std::make_unique<sim::Network>(sim::NetworkDescription::demo());
    m_network->start();
}

void TestProcessOnApplication::cleanupTestCase()
{
    m_network.reset();
    MessageBox::setTestMode(false);
}

// The value of the first house's program variable \a name on the controller.
int TestProcessOnApplication::Variable(const std::string& name)
{
    return m_network->withController(0, [&name](sim::ControllerState& s) {
        const auto found = std::find(s.programNames.begin(), s.programNames.end(), name);
        // Names and values share their index. An unknown name gives -99999, which no check here
        // expects, so a wrong name fails the comparison instead of reading past the end.
        return found == s.programNames.end() ? -99999 : int(s.parameters.at(size_t(found - s.programNames.begin())));
    });
}

int TestProcessOnApplication::Peeks() const
{
    int peeks = 0;
    // Counts the requests to the first controller that are exactly a peek.
    for (const std::string& text : m_network->requestLog().texts(0))
        peeks += text == "<47 0>" ? 1 : 0;
    return peeks;
}

void TestProcessOnApplication::theGrowerChangesParametersOfARunningProgram()
{
    const QString settingsPath = m_folder.filePath(QStringLiteral("Vireloom.conf"));
    {
        // The block ends the life of the settings object, which writes the file out before the
        // application reads it.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), m_folder.path());
        // Needs a name for each controller of the demo network, because the loop below runs to the
        // network's count and uses it as the index.
        const char* names[] = {"Propagation", "Production", "Rooting"};
        for (int i = 0; i < m_network->controllerCount(); ++i)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(i),
                              QStringLiteral("%1 (%2)").arg(QLatin1String(names[i]),
                                                            QString::fromStdString(m_network->controllerAddress(i))));
    }
    // Declared before the application because its parts are given a pointer to it, so it must live
    // longer.
    test::MemorySecretStore secrets;
    ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, m_folder.path(), &secrets);
    ManagerApp app(parts);

    const int result = app.run({}, [&](ManagerApp& host) {
        ProgramViewFactory views(host);
        DlgControlPanel panel(host, views);
        panel.setStartupTimings({10, 50});
        // As the program's main() routes the application's news to the panel.
        QObject::connect(&host, &ManagerApp::refreshViewRequested, &panel, &DlgControlPanel::PostRefreshView);
        QObject::connect(&host, &ManagerApp::closeChildDialogsRequested, &panel, &DlgControlPanel::CloseChildDialogs);
        // Runs once the event loop of panel.Run() is going, as that call blocks until the program
        // exits.
        QTimer::singleShot(0, &panel, [&] {
            Walk(host, panel);
            // Called even when Walk stopped early at a failed check; without it Run() would not
            // return.
            panel.OnExitProgram();
        });
        return panel.Run();
    });
    QCOMPARE(result, 1);
    QVERIFY(m_walked);
}

void TestProcessOnApplication::Walk(ManagerApp& app, DlgControlPanel& panel)
{
    QWidget* remoteIo = nullptr;
    // Nothing here opens the Remote I/O window: it comes up with the program's start, and the walk
    // only waits for it.
    QVERIFY(QTest::qWaitFor([&] { return (remoteIo = TopLevel(QStringLiteral("DlgMonitorAndRemoteIO"))) != nullptr; },
                            kWaitMs));
    remoteIo->findChild<QPushButton*>(QStringLiteral("buttonProcess"))->click();

    QWidget* process = nullptr;
    QVERIFY(QTest::qWaitFor([&] { return (process = TopLevel(QStringLiteral("DlgControllerView"))) != nullptr; }, kWaitMs));
    // openViews() is a set of bits, so the Process bit is tested without regard to other open
    // views.
    QVERIFY(panel.openViews() & DlgControlPanel::ViewProcess);
    auto* status = process->findChild<QLabel*>(QStringLiteral("statusLine"));
    auto* combo = process->findChild<QComboBox*>(QStringLiteral("parameterCombo"));
    auto* list = process->findChild<PeekValueList*>(QStringLiteral("valueList"));
    // A refresh that peeks has ended once one more peek was asked and the status is back.
    int peeks = 0;
    // Both conditions are needed: the status may still read "Ready..." from before the refresh,
    // and a new peek in the log may not be answered yet. Storing the count afterwards makes the
    // next call wait for a further peek.
    const auto ready = [&] {
        const bool done = QTest::qWaitFor(
            [&] { return Peeks() > peeks && status->text() == QStringLiteral("Ready..."); }, kWaitMs);
        peeks = Peeks();
        return done;
    };
    QVERIFY(ready());

    // One tab per house; the first house's program and its live values.
    auto* tabs = process->findChild<QTabBar*>(QStringLiteral("controllerTabs"));
    QCOMPARE(tabs->count(), 3);
    QVERIFY(tabs->tabText(0).startsWith(QStringLiteral("Propagation (127.0.0.2:")));
    QCOMPARE(Cell(list, 0, 0), QStringLiteral("<Program running"));
    const int airTemp = RowNamed(list, QStringLiteral("AirTemp"));
    QVERIFY(airTemp > 0);
    // Cells in this window are padded with blanks on the left, hence trimmed(). The air
    // temperature changes while the simulation runs, so only its sign is checked.
    QVERIFY2(Cell(list, airTemp, 2).trimmed().toInt() > 0, qPrintable(Cell(list, airTemp, 2)));
    QCOMPARE(Cell(list, RowNamed(list, QStringLiteral("setpoint")), 2), QStringLiteral("   22"));
    SaveScreenshot(process, QStringLiteral("process-window-live.png"));

    // Modify: the band the heating keeps below its setpoint.
    combo->setCurrentIndex(combo->findText(QStringLiteral("band")));
    QVERIFY(ready());
    QCOMPARE(process->findChild<QLineEdit*>(QStringLiteral("valueField"))->text(), QStringLiteral("2"));
    process->findChild<QLineEdit*>(QStringLiteral("valueField"))->setText(QStringLiteral("3"));
    process->findChild<QPushButton*>(QStringLiteral("modifyButton"))->click();
    // Checked right after the click: the write and the update of the row are over when click()
    // returns.
    QCOMPARE(Variable("band"), 3);
    QCOMPARE(Cell(list, RowNamed(list, QStringLiteral("band")), 2), QStringLiteral("    3"));

    // Advanced: the setpoint in the editor; the program counts its heating starts meanwhile,
    // and what it counted is not written over.
    const int writesBefore = m_network->requestLog().count(0, 46);
    // Set up before the Advanced button is clicked, since the editor is modal and the click does
    // not return until it has closed.
    test::WhenShown(
        QStringLiteral("DlgModifyParameters"),
        [](QWidget* editor) {
            return Cell(editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList")), 0, 0)
                   == QStringLiteral("setpoint");
        },
        [](QWidget* editor) {
            SaveScreenshot(editor, QStringLiteral("parameter-editor-live.png"));
            // Ends an edit of row 0, column 1 as the list would after typing. Hexadecimal input is
            // taken: 0x19 is 1 * 16 + 9 = 25.
            editor->findChild<EditableListCtrl*>(QStringLiteral("parameterList"))->OnEndLabelEdit(0, 1, QStringLiteral("0x19"));
            // Leaves the simulated program time to change its own variables between the editor's
            // reading and its OK.
            QTest::qWait(20);
            static_cast<QDialog*>(editor)->accept();
        });
    process->findChild<QPushButton*>(QStringLiteral("advancedButton"))->click();
    QCOMPARE(Variable("setpoint"), 25);
    // One write only, for the setpoint. A second would mean that a variable the user did not touch
    // was sent back with its old value.
    QCOMPARE(m_network->requestLog().count(0, 46) - writesBefore, 1);
    // The list catches up through a refresh after the editor has closed, so this check retries.
    QTRY_COMPARE(Cell(list, RowNamed(list, QStringLiteral("setpoint")), 2), QStringLiteral("   25"));

    // The controller configuration's Peek opens the peek dialog on the same house.
    const std::string name = "Propagation";
    const std::string address = m_network->controllerAddress(0);
    bool peeked = false;
    // Two modal dialogs, one inside the other: the outer callback sets up the inner one before it
    // clicks Peek. They close from the inside out, as accepting the peek dialog lets the click
    // return, and only then is the configuration rejected.
    test::WhenShown(
        QStringLiteral("dlgConfigureController"),
        [](QWidget* dialog) { return dialog->findChild<QPushButton*>(QStringLiteral("peekButton"))->isEnabled(); },
        [&peeked](QWidget* dialog) {
            test::WhenShown(
                QStringLiteral("DlgPeek"),
                [](QWidget* peek) { return peek->findChild<PeekValueList*>(QStringLiteral("valueList"))->rowCount() > 0; },
                [&peeked](QWidget* peek) {
                    const auto* rows = peek->findChild<PeekValueList*>(QStringLiteral("valueList"));
                    // The peek dialog shows the value without padding, so this is "25" where the
                    // Process window has "   25".
                    peeked = Cell(rows, RowNamed(rows, QStringLiteral("setpoint")), 2) == QStringLiteral("25");
                    static_cast<QDialog*>(peek)->accept();
                });
            dialog->findChild<QPushButton*>(QStringLiteral("peekButton"))->click();
            static_cast<QDialog*>(dialog)->reject();
        });
    ConfigureControllerOpener(app, panel).Run(name, address);
    // Also fails when the peek dialog never opened, since only its callback can set the flag.
    QVERIFY(peeked);

    // Close: the window goes, and the Control Panel does not bring it back.
    process->findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
    QVERIFY(!process->isVisible());
    QVERIFY(!(panel.openViews() & DlgControlPanel::ViewProcess));
    // No step of the whole walk may have raised a message box.
    QVERIFY(MessageBox::shown().isEmpty());
    m_walked = true;
}

QTEST_MAIN(TestProcessOnApplication)
#include "test_process_on_application.moc"
