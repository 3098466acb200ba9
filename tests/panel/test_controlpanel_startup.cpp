// The start-up sequence in normal and full mode, with an empty and a filled controller list.
#include <QSignalSpy>
#include <QTest>

#include "panelfixture.h"

using vireloom::DlgControlPanel;
using vireloom::MessageBox;

namespace {
const QString EmptyListQuestion =
    QStringLiteral("The list of controllers is empty.\r\n\r\nWould you like to configure the controller list now?");
}

class TestControlPanelStartup : public QObject {
    Q_OBJECT
private slots:
    void phasesRunInOrderAndPanelWaitsForTheEnd();
    void normalModeEmptyListAnsweredNoShowsRemoteIo();
    void normalModeEmptyListAnsweredYesRunsWizardOnly_data();
    void normalModeEmptyListAnsweredYesRunsWizardOnly();
    void normalModeWithControllersShowsRemoteIoWithoutQuestion();
    void fullModeEmptyListShowsHelpLinesAndDisablesButtons();
    void fullModeWithControllersListsTheirEntries();
    void panelStandsInForMissingRemoteIoWindow();
};

void TestControlPanelStartup::phasesRunInOrderAndPanelWaitsForTheEnd()
{
    PanelFixture fixture(true, 2);
    fixture.panel->Start();
    // Start only sets the sequence going; the panel must not appear before its end.
    QVERIFY(!fixture.panel->isVisible());
    // The host's phase shows only the latest value, so the recorded list is compared next to prove
    // which steps led to it.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.host.phase, 3, StartupTimeoutMs);
    // The list is filled on the first tick, the splash waits for the last one.
    QCOMPARE(fixture.host.phasesSet, QList<int>({1, 3}));
    QCOMPARE(fixture.host.directory.loads, 1);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.host.splashHides, 1, StartupTimeoutMs);
    QVERIFY(fixture.panel->isVisible());
}

void TestControlPanelStartup::normalModeEmptyListAnsweredNoShowsRemoteIo()
{
    PanelFixture fixture(false, 0);
    // Set before the start because the question comes up inside the sequence, while the test is
    // waiting.
    MessageBox::setNextAnswer(QMessageBox::No);
    QVERIFY(fixture.startAndFinish());

    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).text, EmptyListQuestion);
    QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Vireloom"));
    QCOMPARE(MessageBox::shown().at(0).icon, MessageBox::Icon::Question);
    QVERIFY(fixture.views.remoteIo->isVisible());
    QVERIFY(!fixture.panel->isVisible());
    // The refresh can arrive after the splash has gone, so it needs its own wait.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.remoteIo->refreshKinds, QList<int>({0}), StartupTimeoutMs);
    QCOMPARE(fixture.views.wizardRuns, 0);
    QCOMPARE(fixture.button("exitButton")->text(), QStringLiteral("Close"));
}

void TestControlPanelStartup::normalModeEmptyListAnsweredYesRunsWizardOnly_data()
{
    // The two rows differ only in the notification area, which decides whether a window must be
    // left on screen after the wizard.
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("with a notification area nothing shows") << true;
    QTest::newRow("without one the Remote I/O window shows") << false;
}

void TestControlPanelStartup::normalModeEmptyListAnsweredYesRunsWizardOnly()
{
    QFETCH(bool, trayAvailable);
    PanelFixture fixture(false, 0, trayAvailable);
    // Stands for the user adding one controller. It goes into the loaded records, so the list
    // shown below is right only after a save and a reload.
    fixture.views.wizardAction = [&] {
        fixture.host.directory.records.push_back(FakeController{QStringLiteral("New (127.0.0.2)"), {}, {}, {}});
    };
    MessageBox::setNextAnswer(QMessageBox::Yes);
    QVERIFY(fixture.startAndFinish());
    // The end of the splash does not mean that the wizard has run, so this is waited for
    // separately.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.wizardRuns, 1, StartupTimeoutMs);

    // After the wizard the list is written back and read again, and every view rebuilds.
    QCOMPARE(fixture.host.directory.saves, 1);
    QCOMPARE(fixture.listLines(), QStringList({QStringLiteral("New (127.0.0.2)")}));
    // For an empty list value(0) gives 0, so a view that was never refreshed fails the comparison
    // instead of reading past the end. Only the first refresh is checked, which leaves room for
    // later ones.
    for (FakeView* view : {fixture.views.remoteIo, fixture.views.history, fixture.views.process})
        QCOMPARE(view->refreshKinds.value(0), 1);
    QVERIFY(!fixture.panel->isVisible());
    QVERIFY(!fixture.views.history->isVisible());
    QVERIFY(!fixture.views.process->isVisible());
    // With a tray icon the program can be reached while no window shows. Without one, Remote I/O
    // has to be visible, or the user would have nothing to click.
    QCOMPARE(fixture.views.remoteIo->isVisible(), !trayAvailable);
}

void TestControlPanelStartup::normalModeWithControllersShowsRemoteIoWithoutQuestion()
{
    PanelFixture fixture(false, 3);
    QVERIFY(fixture.startAndFinish());
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(fixture.views.remoteIo->isVisible());
    QVERIFY(!fixture.panel->isVisible());
    // Masked with its own bit, so the test does not depend on whether other views are in the set.
    QCOMPARE(fixture.panel->openViews() & DlgControlPanel::ViewRemoteIo, int(DlgControlPanel::ViewRemoteIo));
}

void TestControlPanelStartup::fullModeEmptyListShowsHelpLinesAndDisablesButtons()
{
    PanelFixture fixture(true, 0);
    QVERIFY(fixture.startAndFinish());
    // Full mode puts its advice into the list and does not ask the question that normal mode asks.
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY(fixture.panel->isVisible());
    QVERIFY(!fixture.views.remoteIo->isVisible());
    QCOMPARE(fixture.listLines(), QStringList({QStringLiteral("List is empty!"), QString(), QStringLiteral("Click the \"Setup\""),
                                               QStringLiteral("button to add"), QStringLiteral("controllers to this list.")}));
    // The help lines are ordinary rows, so the list is disabled to keep them from being picked
    // like controllers.
    QVERIFY(!fixture.listEnabled());
    QVERIFY(!fixture.button("remoteIoButton")->isEnabled());
    QVERIFY(!fixture.button("historyButton")->isEnabled());
    QVERIFY(!fixture.button("reportsButton")->isEnabled());
    // Process is the one view button that stays usable without controllers.
    QVERIFY(fixture.button("processButton")->isEnabled());
    QCOMPARE(fixture.button("exitButton")->text(), QStringLiteral("Exit"));
}

void TestControlPanelStartup::fullModeWithControllersListsTheirEntries()
{
    PanelFixture fixture(true, 2);
    QVERIFY(fixture.startAndFinish());
    QCOMPARE(fixture.listLines(), QStringList({QStringLiteral("Greenhouse 1 (127.0.0.2)"), QStringLiteral("Greenhouse 2 (127.0.0.3)")}));
    QVERIFY(fixture.listEnabled());
    // The button's name is passed as the message, so a failure inside the loop tells which one it
    // was.
    for (const char* name : {"remoteIoButton", "historyButton", "reportsButton", "processButton"})
        QVERIFY2(fixture.button(name)->isEnabled(), name);
}

void TestControlPanelStartup::panelStandsInForMissingRemoteIoWindow()
{
    PanelFixture fixture(false, 1);
    // The fixture has already built the panel by now, so this has an effect only because the views
    // are created later than the constructor. If creation moved there, the test would run with
    // real fakes.
    fixture.views.withViews = false;
    QVERIFY(fixture.startAndFinish());
    // Normal mode would show Remote I/O here. With no such window the panel itself must appear, or
    // nothing would be on screen.
    QVERIFY(fixture.panel->isVisible());
}

QTEST_MAIN(TestControlPanelStartup)
#include "test_controlpanel_startup.moc"
