// The tray icon: its busy images set from worker threads, its tip, and which clicks restore.
#include <QSignalSpy>
#include <QTest>

#include <thread>

#include "panel/trayicon.h"
#include "panelfixture.h"

using vireloom::TrayIcon;

namespace {
// Longest wait for an image set on another thread to arrive.
constexpr int EventTimeoutMs = 5000;
}

class TestTrayIcon : public QObject {
    Q_OBJECT
private slots:
    void panelShowsIdleIconWithItsTip();
    void busyImagesComeFromWorkerThreads();
    void tipIsCutTo63Characters();
    void clicksThatRestore_data();
    void clicksThatRestore();
    void singleClickCountsOnlyUntilADoubleClickArrives();
};

void TestTrayIcon::panelShowsIdleIconWithItsTip()
{
    // The fixture is only started, not run to its end: the icon, tip and id are already set after
    // Start.
    PanelFixture fixture(false, 1);
    fixture.panel->Start();
    QCOMPARE(fixture.panel->trayIcon().image(), TrayIcon::Idle);
    QCOMPARE(fixture.panel->trayIcon().tip(), QStringLiteral("Double click to open Vireloom"));
    QCOMPARE(fixture.panel->trayIcon().id(), 1);
}

void TestTrayIcon::busyImagesComeFromWorkerThreads()
{
    TrayIcon tray;
    tray.Create(1);
    tray.SetIconAndTip(TrayIcon::Idle, QStringLiteral("tip"));
    // Each image differs from the one before, beginning with the Idle set above, so no comparison
    // can pass on an old value.
    for (TrayIcon::Image image : {TrayIcon::Polling, TrayIcon::LogWriting, TrayIcon::Idle}) {
        // The thread is joined in the same pass, so the captured references outlive it.
        std::thread worker([&] { tray.SetIcon(image); });
        worker.join();
        // The end of the thread does not mean the image has changed yet, so the comparison is
        // repeated while events are handled.
        QTRY_COMPARE_WITH_TIMEOUT(tray.image(), image, EventTimeoutMs);
    }
    QVERIFY(!TrayIcon::iconFor(TrayIcon::Polling).isNull());
    QVERIFY(!TrayIcon::iconFor(TrayIcon::LogWriting).isNull());
}

void TestTrayIcon::tipIsCutTo63Characters()
{
    TrayIcon tray;
    tray.Create(1);
    // 80 characters go in and 63 come out; the rest is cut without an error.
    tray.SetIconAndTip(TrayIcon::Idle, QString(80, QLatin1Char('t')));
    QCOMPARE(tray.tip().size(), 63);
}

void TestTrayIcon::clicksThatRestore_data()
{
    // The reason is stored as a plain int and cast back in the test, so the enum needs no
    // registration as a test data type.
    QTest::addColumn<int>("reason");
    QTest::addColumn<bool>("restores");
    QTest::newRow("double click") << int(QSystemTrayIcon::DoubleClick) << true;
    QTest::newRow("right click") << int(QSystemTrayIcon::Context) << false;
    QTest::newRow("middle click") << int(QSystemTrayIcon::MiddleClick) << false;
    QTest::newRow("unknown") << int(QSystemTrayIcon::Unknown) << false;
}

void TestTrayIcon::clicksThatRestore()
{
    QFETCH(int, reason);
    QFETCH(bool, restores);
    // A new icon for each row, since one that has seen a double click treats later clicks
    // differently.
    TrayIcon tray;
    QSignalSpy restore(&tray, &TrayIcon::restoreRequested);
    tray.OnActivated(QSystemTrayIcon::ActivationReason(reason));
    QCOMPARE(restore.count(), restores ? 1 : 0);
}

void TestTrayIcon::singleClickCountsOnlyUntilADoubleClickArrives()
{
    TrayIcon tray;
    QSignalSpy restore(&tray, &TrayIcon::restoreRequested);
    // A notification area that reports single clicks only.
    tray.OnActivated(QSystemTrayIcon::Trigger);
    // The single click restores because no double click has been seen yet.
    QCOMPARE(restore.count(), 1);
    // One that reports double clicks: from then on a single click does nothing.
    tray.OnActivated(QSystemTrayIcon::DoubleClick);
    tray.OnActivated(QSystemTrayIcon::Trigger);
    // The count is for the whole test: 1 from the first click, 2 after the double click, and still
    // 2 after the last single click.
    QCOMPARE(restore.count(), 2);
}

QTEST_MAIN(TestTrayIcon)
#include "test_trayicon.moc"
