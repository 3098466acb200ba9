// The Control Panel's messages: refresh, status text, show/hide, rebuild and export, the name
// queries, minimise and restore, Close and Exit, Web Help and Setup.
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QUrl>

#include <thread>

#include "panelfixture.h"
#include "widgets/urlopener.h"

using vireloom::DlgControlPanel;
using vireloom::HistoryExporter;
using vireloom::MessageBox;

namespace {
constexpr int EventTimeoutMs = 5000;
// The views are bits of one mask: the tests write 1 for Remote I/O, 2 for History, 4 for Process
// and 7 for all three.
constexpr int History = DlgControlPanel::ViewHistory;
constexpr int Process = DlgControlPanel::ViewProcess;
constexpr int RemoteIo = DlgControlPanel::ViewRemoteIo;

// Reads the factory's pointers at the time of the call, so it is of use only after the panel has
// created its views.
QList<FakeView*> allViews(const PanelFixture& fixture)
{
    return {fixture.views.remoteIo, fixture.views.history, fixture.views.process};
}
} // namespace

class TestControlPanelRouting : public QObject {
    Q_OBJECT
private slots:
    void cleanup();
    void showWindowsMasks_data();
    void showWindowsMasks();
    void refreshFromAnyThreadReachesVisibleViewsOnly();
    void statusTextGoesToRemoteIo();
    void rebuildExportAndChildDialogsReachTheirViews();
    void nameQueries_data();
    void nameQueries();
    void minimiseHidesAllAndTrayBringsBackWhatWasOpen();
    void minimiseWithoutTrayMinimisesNormally();
    void closeInNormalModeShowsViewsLeftOpen();
    void exitInFullModeEndsRunOnlyAfterShutDown();
    void escapeAndCloseBoxDoNotEndThePanel();
    void webHelpOpensMakersAddressOrSaysWhy();
    void setupRebuildsEveryViewEvenHidden();
    void buttonsShowTheirViews();
    void trayMenuOpensAndExits();
};

void TestControlPanelRouting::cleanup()
{
    // Qt Test calls this after each test function and data row, even a failed one, so an opener
    // that refers to a test's local variables is gone before the next test runs.
    vireloom::UrlOpener::setOpener({});
}

void TestControlPanelRouting::showWindowsMasks_data()
{
    QTest::addColumn<int>("visibleBefore");
    QTest::addColumn<int>("openBefore");
    QTest::addColumn<int>("show");
    QTest::addColumn<int>("hide");
    QTest::addColumn<int>("visibleAfter");
    QTest::addColumn<int>("openAfter");
    // Hiding does not take a view out of the open set: History (2) is hidden but still counts as
    // open, so the set ends as 1 | 2 = 3.
    QTest::newRow("(1, 2) replaces History by Remote I/O") << History << History << 1 << 2 << RemoteIo << (RemoteIo | History);
    // Show is handled before hide. Bit 4 therefore enters the open set and stays there, although
    // the window ends up hidden.
    QTest::newRow("same bit in both: shown, then hidden") << 0 << 0 << 4 << 4 << 0 << Process;
    QTest::newRow("(0, 7) hides all, the set stays") << 7 << 7 << 0 << 7 << 0 << 7;
    // A bit joins the set only when its window goes from hidden to shown. Remote I/O is already
    // visible, so the set stays empty.
    QTest::newRow("a visible window is not counted again") << RemoteIo << 0 << 1 << 0 << RemoteIo << 0;
}

void TestControlPanelRouting::showWindowsMasks()
{
    QFETCH(int, visibleBefore);
    QFETCH(int, openBefore);
    QFETCH(int, show);
    QFETCH(int, hide);
    QFETCH(int, visibleAfter);
    QFETCH(int, openAfter);
    PanelFixture fixture(true, 1);
    fixture.panel->Start();
    // The state is reached in three steps: show every view that must be visible or open, hide
    // those that must not be visible, then take out of the set those that must not be open. For
    // visible 1 and open 0 this shows Remote I/O, hides 6 and removes 7, which leaves a visible
    // window that the set does not know.
    fixture.panel->OnShowWindows(openBefore | visibleBefore, 0);
    fixture.panel->OnShowWindows(0, 7 & ~visibleBefore);
    fixture.panel->RemoveOpenView(7 & ~openBefore);

    // Posted from a worker, as the other windows post it.
    std::thread poster([&] { fixture.panel->PostShowWindows(show, hide); });
    poster.join();
    // The posted message is handled while these waits run the event loop. Where the open set does
    // not change, as with (0, 7), this wait can end at once and the next one does the waiting.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.panel->openViews(), openAfter, EventTimeoutMs);
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.remoteIo->isVisible(), bool(visibleAfter & RemoteIo), EventTimeoutMs);
    QCOMPARE(fixture.views.history->isVisible(), bool(visibleAfter & History));
    QCOMPARE(fixture.views.process->isVisible(), bool(visibleAfter & Process));
}

void TestControlPanelRouting::refreshFromAnyThreadReachesVisibleViewsOnly()
{
    PanelFixture fixture(true, 1);
    fixture.panel->Start();
    // Process is left out of the mask and stays hidden, so it is the view that must get nothing.
    fixture.panel->OnShowWindows(RemoteIo | History, 0);
    std::thread poster([&] { fixture.panel->PostRefreshView(1); });
    poster.join();
    // The list must be exactly {1}: showing the windows through OnShowWindows adds no refresh of
    // its own, and the posted one arrives once.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.history->refreshKinds, QList<int>({1}), EventTimeoutMs);
    QCOMPARE(fixture.views.remoteIo->refreshKinds, QList<int>({1}));
    // Checked after the wait, since an empty list would prove nothing before the message was
    // handled.
    QVERIFY(fixture.views.process->refreshKinds.isEmpty());
}

void TestControlPanelRouting::statusTextGoesToRemoteIo()
{
    PanelFixture fixture(false, 1);
    fixture.panel->Start();
    std::thread poster([&] { fixture.panel->PostStatusText(); });
    poster.join();
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.remoteIo->statusTexts, 1, EventTimeoutMs);
    // Every fake view counts status texts, so a zero here shows that the text is not sent to all
    // views.
    QCOMPARE(fixture.views.history->statusTexts, 0);
}

void TestControlPanelRouting::rebuildExportAndChildDialogsReachTheirViews()
{
    PanelFixture fixture(true, 1);
    fixture.panel->Start();
    // The fakes return 1 by default, so -1 can reach the caller only if the panel passes on the
    // view's own result.
    fixture.views.history->rebuildResult = -1;
    QCOMPARE(fixture.panel->OnRebuildHistory(15), -1);
    QCOMPARE(fixture.views.history->rebuildMasks, QList<int>({15}));
    // The application's export reaches the History window through the panel, its result unchanged.
    QCOMPARE(fixture.host.historyExporter, static_cast<HistoryExporter*>(fixture.panel.get()));
    fixture.views.history->exportResult = -1;
    // Called through the pointer that the panel registered with the host, which is the path the
    // application takes.
    QCOMPARE(fixture.host.historyExporter->ExportHistoryLog(3), -1);
    QCOMPARE(fixture.views.history->exports, QList<int>({3}));
    // One call has to reach two different windows, and the zero for Remote I/O below shows that it
    // goes no further.
    QCOMPARE(fixture.panel->CloseChildDialogs(), 1);
    QCOMPARE(fixture.views.history->formatYCloses, 1);
    QCOMPARE(fixture.views.process->modifyParametersCloses, 1);
    QCOMPARE(fixture.views.remoteIo->formatYCloses, 0);
}

void TestControlPanelRouting::nameQueries_data()
{
    QTest::addColumn<int>("controllers");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QStringList>("expected");
    // The second controller has index 1, so the rows below expect channel names ending in 1. An
    // answer taken from the first controller would end in 0.
    const QString second = QStringLiteral("Greenhouse 2 (127.0.0.3)");
    QTest::newRow("controller names") << 2 << QStringLiteral("controllers") << QString()
                                      << QStringList({QStringLiteral("Greenhouse 1 (127.0.0.2)"), second});
    QTest::newRow("controller names, empty list") << 0 << QStringLiteral("controllers") << QString() << QStringList();
    QTest::newRow("inputs") << 2 << QStringLiteral("inputs") << second << QStringList({QStringLiteral("Temp 1")});
    QTest::newRow("outputs") << 2 << QStringLiteral("outputs") << second << QStringList({QStringLiteral("Vent 1")});
    QTest::newRow("logged") << 2 << QStringLiteral("logged") << second << QStringList({QStringLiteral("Logged 1")});
    QTest::newRow("unknown entry") << 2 << QStringLiteral("inputs") << QStringLiteral("Greenhouse 9 (127.0.0.9)") << QStringList();
    // An entry is matched as a whole, name and address together, so a correct name without its
    // address finds nothing.
    QTest::newRow("name alone is not an entry") << 2 << QStringLiteral("outputs") << QStringLiteral("Greenhouse 2") << QStringList();
}

void TestControlPanelRouting::nameQueries()
{
    QFETCH(int, controllers);
    QFETCH(QString, query);
    QFETCH(QString, entry);
    QFETCH(QStringList, expected);
    PanelFixture fixture(true, controllers);
    // The panel is not started in this test, so nothing else has loaded the directory by now.
    fixture.host.directory.LoadFromList();
    vireloom::NameService& names = *fixture.panel;
    // A query must replace what the list held. In the rows that expect nothing, this shows that
    // the answer is cleared even when the entry is unknown.
    QStringList answer = {QStringLiteral("stale")};
    if (query == QStringLiteral("controllers"))
        names.OnGetControllerNames(answer);
    else if (query == QStringLiteral("inputs"))
        names.OnGetInputNames(entry, answer);
    else if (query == QStringLiteral("outputs"))
        names.OnGetOutputNames(entry, answer);
    else
        names.OnGetLoggedNames(entry, answer);
    QCOMPARE(answer, expected);
}

void TestControlPanelRouting::minimiseHidesAllAndTrayBringsBackWhatWasOpen()
{
    PanelFixture fixture(true, 1);
    QVERIFY(fixture.startAndFinish());
    fixture.button("historyButton")->click();
    fixture.button("processButton")->click();
    fixture.button("remoteIoButton")->click();
    // The user closes the Process window before minimising.
    fixture.views.process->hide();
    // Hiding the fake does not tell the panel anything, so the test reports the close itself.
    // Without this call Process would still count as open and come back with the others.
    fixture.panel->RemoveOpenView(Process);

    fixture.panel->showMinimized();
    // The panel reacts to the change of window state by hiding itself, which may need the event
    // loop, hence the wait.
    QTRY_VERIFY_WITH_TIMEOUT(!fixture.panel->isVisible(), EventTimeoutMs);
    for (FakeView* view : allViews(fixture))
        QVERIFY(!view->isVisible());
    // Minimising hides the views but keeps the set, which is what the double click below restores
    // from.
    QCOMPARE(fixture.panel->openViews(), RemoteIo | History);

    fixture.panel->trayIcon().OnActivated(QSystemTrayIcon::DoubleClick);
    QVERIFY(fixture.panel->isVisible());
    QVERIFY(!fixture.panel->isMinimized());
    QVERIFY(fixture.views.history->isVisible());
    QVERIFY(fixture.views.remoteIo->isVisible());
    QVERIFY(!fixture.views.process->isVisible());
}

void TestControlPanelRouting::minimiseWithoutTrayMinimisesNormally()
{
    // The last argument takes the notification area away. A panel hidden in this state would have
    // no tray icon to bring it back, so it must stay an ordinary minimised window and leave its
    // views alone.
    PanelFixture fixture(true, 1, false);
    QVERIFY(fixture.startAndFinish());
    fixture.button("historyButton")->click();
    fixture.panel->showMinimized();
    QTRY_VERIFY_WITH_TIMEOUT(fixture.panel->isMinimized(), EventTimeoutMs);
    QVERIFY(fixture.panel->isVisible());
    QVERIFY(fixture.views.history->isVisible());
}

void TestControlPanelRouting::closeInNormalModeShowsViewsLeftOpen()
{
    PanelFixture fixture(false, 1);
    QVERIFY(fixture.startAndFinish());
    // The Remote I/O window's "Control Panel" button: the panel shows, the views go.
    fixture.panel->show();
    // All three are hidden, but Remote I/O, shown at the end of start-up, stays in the open set.
    fixture.panel->OnShowWindows(0, 7);
    fixture.button("processButton")->click();
    // The button opened Process, so it too stays in the set after being hidden here.
    fixture.panel->OnShowWindows(0, Process);

    // In normal mode this button reads "Close": it hides the panel and shows what the set holds,
    // here Process and Remote I/O. History was never opened and stays hidden, and the application
    // is not asked to shut down.
    fixture.button("exitButton")->click();
    QVERIFY(!fixture.panel->isVisible());
    QVERIFY(fixture.views.process->isVisible());
    QVERIFY(fixture.views.remoteIo->isVisible());
    QVERIFY(!fixture.views.history->isVisible());
    QCOMPARE(fixture.host.shutDowns, 0);
}

void TestControlPanelRouting::exitInFullModeEndsRunOnlyAfterShutDown()
{
    PanelFixture fixture(true, 1);
    QSignalSpy ended(fixture.panel.get(), &DlgControlPanel::runEnded);
    // Run does not return until the panel ends, so the clicks are queued beforehand and happen
    // inside its event loop.
    QTimer::singleShot(0, fixture.panel.get(), [&] {
        // The first click is refused with 0 and must leave the panel running. Only the second,
        // answered with 1, ends the run, so there are two shutdown requests but one runEnded
        // signal.
        fixture.host.shutDownAnswer = false;
        fixture.button("exitButton")->click();
        fixture.host.shutDownAnswer = true;
        fixture.button("exitButton")->click();
    });
    QCOMPARE(fixture.panel->Run(), 1);
    QCOMPARE(fixture.host.shutDowns, 2);
    QCOMPARE(ended.count(), 1);
}

void TestControlPanelRouting::escapeAndCloseBoxDoNotEndThePanel()
{
    PanelFixture fixture(true, 1);
    QVERIFY(fixture.startAndFinish());
    // A QDialog normally closes on Escape and on its close box. Here both must be ignored, which
    // close() reports by returning false.
    QTest::keyClick(fixture.panel.get(), Qt::Key_Escape);
    QVERIFY(!fixture.panel->close());
    QVERIFY(fixture.panel->isVisible());
    QCOMPARE(fixture.host.shutDowns, 0);
}

void TestControlPanelRouting::webHelpOpensMakersAddressOrSaysWhy()
{
    PanelFixture fixture(true, 1);
    QList<QUrl> opened;
    bool opens = true;
    // The flag is captured by reference, so the same opener succeeds on the first click and fails
    // on the second.
    vireloom::UrlOpener::setOpener([&](const QUrl& url) {
        opened.append(url);
        return opens;
    });
    fixture.button("webHelpButton")->click();
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.at(0).host(), QStringLiteral("www.vireloom.example"));
    QVERIFY(MessageBox::shown().isEmpty());

    opens = false;
    fixture.button("webHelpButton")->click();
    // The successful click left no message, so this single box belongs to the failed one.
    QCOMPARE(MessageBox::shown().size(), 1);
    QCOMPARE(MessageBox::shown().at(0).text, QStringLiteral("Cannot launch the web browser."));
    QCOMPARE(MessageBox::shown().at(0).caption, QStringLiteral("Vireloom : error"));
    QCOMPARE(MessageBox::shown().at(0).icon, MessageBox::Icon::Critical);
}

void TestControlPanelRouting::setupRebuildsEveryViewEvenHidden()
{
    PanelFixture fixture(true, 1);
    QVERIFY(fixture.startAndFinish());
    // The action adds to the loaded records, not to the application's list, so the new controller
    // is kept only if the panel saves after the wizard.
    fixture.views.wizardAction = [&] {
        fixture.host.directory.records.push_back(FakeController{QStringLiteral("Added (127.0.0.9)"), {}, {}, {}});
    };
    fixture.button("setupButton")->click();
    QCOMPARE(fixture.views.wizardRuns, 1);
    QCOMPARE(fixture.host.directory.saves, 1);
    QCOMPARE(fixture.listLines().last(), QStringLiteral("Added (127.0.0.9)"));
    for (FakeView* view : allViews(fixture)) {
        QVERIFY(!view->isVisible());
        // Unlike a posted refresh, which skips hidden windows, the rebuild after Setup must reach
        // each view, or a hidden one would later show the old controllers.
        QCOMPARE(view->refreshKinds, QList<int>({1}));
    }
}

void TestControlPanelRouting::buttonsShowTheirViews()
{
    PanelFixture fixture(true, 1);
    QVERIFY(fixture.startAndFinish());
    fixture.button("historyButton")->click();
    QVERIFY(fixture.views.history->isVisible());
    QCOMPARE(fixture.panel->openViews(), History);
    fixture.button("remoteIoButton")->click();
    QVERIFY(fixture.views.remoteIo->isVisible());
    // Opening Remote I/O by its button also brings a refresh of kind 0, which can arrive after the
    // click returns; the list must hold that one entry and no more.
    QTRY_COMPARE_WITH_TIMEOUT(fixture.views.remoteIo->refreshKinds, QList<int>({0}), EventTimeoutMs);
    fixture.button("reportsButton")->click();
    QCOMPARE(fixture.views.reportRuns, 1);
}

void TestControlPanelRouting::trayMenuOpensAndExits()
{
    PanelFixture fixture(false, 1);
    QVERIFY(fixture.startAndFinish());
    // Hidden behind the panel's back, so the open set still holds Remote I/O and the menu has
    // something to bring back.
    fixture.views.remoteIo->hide();
    auto* menu = fixture.panel->findChild<QMenu*>();
    QVERIFY(menu);
    QStringList texts;
    for (QAction* action : menu->actions())
        texts.append(action->text());
    // The separator counts as an action with empty text, which puts Exit at index 3.
    QCOMPARE(texts, QStringList({QStringLiteral("&Open Vireloom"), QStringLiteral("&About Vireloom..."), QString(),
                                 QStringLiteral("E&xit")}));

    // In normal mode "Open" brings back the views and not the panel.
    menu->actions().at(0)->trigger();
    QVERIFY(fixture.views.remoteIo->isVisible());
    QVERIFY(!fixture.panel->isVisible());

    QSignalSpy ended(fixture.panel.get(), &DlgControlPanel::runEnded);
    fixture.host.shutDownAnswer = false;
    // Exit from the menu follows the same rule as the button: a refused shutdown must not end the
    // run.
    menu->actions().at(3)->trigger();
    QCOMPARE(ended.count(), 0);
    fixture.host.shutDownAnswer = true;
    menu->actions().at(3)->trigger();
    QCOMPARE(ended.count(), 1);
    QCOMPARE(fixture.host.shutDowns, 2);
}

QTEST_MAIN(TestControlPanelRouting)
#include "test_controlpanel_routing.moc"
