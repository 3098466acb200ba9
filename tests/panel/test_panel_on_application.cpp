// The Control Panel on the real application object: the controller list read from the settings,
// the splash hidden at the end of the start-up, the event log echoed, and Exit ending the run
// through the shut-down; in both modes.
#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include "core/settings/secretstore.h"
#include "managerapp.h"
#include "panel/activitybox.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "widgets/messagebox.h"

using namespace vireloom;

namespace {
// Limit for each of the two waits in a run, not for the run as a whole.
constexpr int StartupTimeoutMs = 10000;

// Holds nothing: each read reports NotFound, and a write reports success without keeping the
// value.
class NoSecrets : public SecretStore {
public:
    ReadResult readSecret(const QString&) override { return {Status::NotFound, {}}; }
    bool writeSecret(const QString&, const QString&) override { return true; }
};

// Finds the splash by its object name. The result is null when there is none, so callers test it
// before asking whether it is visible.
QWidget* splashWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QStringLiteral("splash"))
            return window;
    }
    return nullptr;
}

// The window is known only by its title, which has to match to the letter. A window that exists
// but is hidden does not count.
bool remoteIoVisible()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->windowTitle() == QStringLiteral("Vireloom Monitor and Remote I/O") && window->isVisible())
            return true;
    }
    return false;
}

// What was seen while the windows were alive, copied out because the panel is gone once the run
// returns. The result starts at -1, which cannot pass for the expected 1.
struct RunResult {
    bool splashShownAtStart = false;
    bool splashHiddenAtEnd = false;
    bool panelVisible = false;
    bool remoteIoVisible = false;
    QStringList listLines;
    QString activity;
    int result = -1;
};

// Runs the program's life with the given command line; once the start-up has finished, the panel
// is looked at, an event is logged, and the run is ended as the user would end it.
RunResult runProgram(const QStringList& arguments, const QStringList& controllers)
{
    // Declared before the application, so the folder is removed only after the application has
    // been destroyed.
    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
    {
        // The inner block destroys this object before the application starts, which writes the
        // values to the file that the application is then given.
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
        // Two controllers become the keys Controllers/Controller_0 and Controllers/Controller_1,
        // in the order of the list.
        for (int index = 0; index < controllers.size(); ++index)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(index), controllers.at(index));
    }
    NoSecrets secrets;
    ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
    // The process id keeps the name apart from that of another run of this test at the same time.
    parts.instanceName = QStringLiteral("vireloom-panel-test-%1").arg(QCoreApplication::applicationPid());
    parts.showSplash = true; // the start-up's splash is what this run watches
    ManagerApp app(parts);

    RunResult seen;
    // The panel and its views live inside this callback, so they exist only until panel.Run
    // returns. The callback hands on the panel's result, and what is kept is what app.run makes of
    // it.
    seen.result = app.run(arguments, [&](ManagerApp& host) {
        ProgramViewFactory views(host);
        DlgControlPanel panel(host, views);
        panel.setStartupTimings({10, 50});
        QObject::connect(&host, &ManagerApp::eventLineAppended, &panel, &DlgControlPanel::AppendEventLine);
        // Looked at before panel.Run, so before the panel's short start-up times can have hidden
        // the splash.
        seen.splashShownAtStart = splashWindow() && splashWindow()->isVisible();
        // The zero timer fires once events are being handled, which lets the checks run inside
        // panel.Run. The references stay valid because this callback does not return before Run
        // does.
        QTimer::singleShot(0, &panel, [&] {
            // The wait keeps handling events, so the start-up goes on meanwhile. The phase alone
            // is not enough: one of the two windows must be visible too, or the checks below could
            // look too early.
            if (!QTest::qWaitFor([&] { return host.startupPhase() == 3 && (panel.isVisible() || remoteIoVisible()); },
                                 StartupTimeoutMs)) {
                // Nobody would press Exit after a failed wait, so the run is ended here.
                panel.EndRun(-1);
                return;
            }
            seen.splashHiddenAtEnd = splashWindow() && !splashWindow()->isVisible();
            seen.panelVisible = panel.isVisible();
            seen.remoteIoVisible = remoteIoVisible();
            // Read in both modes: the list is filled in normal mode too, where the panel itself is
            // hidden.
            auto* list = panel.findChild<QListWidget*>(QStringLiteral("controllerList"));
            for (int row = 0; row < list->count(); ++row)
                seen.listLines.append(list->item(row)->text());
            // The entry reaches the box through the eventLineAppended connection made above. The
            // result of the wait that follows is dropped because the test checks the copied text
            // itself.
            host.LogEvent(QStringLiteral("Panel test entry."));
            auto* box = panel.findChild<ActivityBox*>(QStringLiteral("activityBox"));
            (void)QTest::qWaitFor([&] { return box->toPlainText().contains(QStringLiteral("Panel test entry.")); },
                                  StartupTimeoutMs);
            seen.activity = box->toPlainText();
            // Full mode ends with the panel's Exit, normal mode here with the tray menu's Exit.
            if (host.isFullMode())
                panel.findChild<QPushButton*>(QStringLiteral("exitButton"))->click();
            else
                panel.OnExitProgram();
        });
        return panel.Run();
    });
    return seen;
}
} // namespace

// Each test runs a whole application through runProgram and then compares the copied results.
class TestPanelOnApplication : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void fullModeShowsTheControllersOfTheSettings();
    void normalModeWithControllersShowsRemoteIoAndAsksNothing();
};

void TestPanelOnApplication::init()
{
    // In test mode the boxes are recorded, and the old record is cleared so that the "nothing was
    // asked" checks count only this test.
    MessageBox::setTestMode(true);
    MessageBox::clearShown();
}

void TestPanelOnApplication::cleanup()
{
    MessageBox::setTestMode(false);
}

void TestPanelOnApplication::fullModeShowsTheControllersOfTheSettings()
{
    // The "-a" is what selects full mode, where the panel stays up and Remote I/O stays away.
    const RunResult seen = runProgram({QStringLiteral("-a")}, {QStringLiteral("North (127.0.0.2)"), QStringLiteral("South (127.0.0.3)")});
    // Both ways of leaving, the Exit button here and OnExitProgram in the other test, end with 1.
    QCOMPARE(seen.result, 1);
    QVERIFY(seen.splashShownAtStart);
    QVERIFY(seen.splashHiddenAtEnd);
    QVERIFY(seen.panelVisible);
    QVERIFY(!seen.remoteIoVisible);
    QCOMPARE(seen.listLines, QStringList({QStringLiteral("North (127.0.0.2)"), QStringLiteral("South (127.0.0.3)")}));
    QVERIFY(seen.activity.contains(QStringLiteral("Panel test entry.")));
    QVERIFY(MessageBox::shown().isEmpty());
}

void TestPanelOnApplication::normalModeWithControllersShowsRemoteIoAndAsksNothing()
{
    // One controller is enough to keep the list from being empty, so no question about the setup
    // may appear.
    const RunResult seen = runProgram({}, {QStringLiteral("North (127.0.0.2)")});
    QCOMPARE(seen.result, 1);
    QVERIFY(seen.splashHiddenAtEnd);
    QVERIFY(seen.remoteIoVisible);
    QVERIFY(!seen.panelVisible);
    QCOMPARE(seen.listLines, QStringList({QStringLiteral("North (127.0.0.2)")}));
    QVERIFY(MessageBox::shown().isEmpty());
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Otherwise Qt could end the event loop when the last visible window closes, before the
    // program's own exit has been tested.
    QApplication::setQuitOnLastWindowClosed(false);
    TestPanelOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_panel_on_application.moc"
