// The grower's path through the whole program (the application object, the Control Panel and the
// Remote I/O window, all real) against a simulated network on loopback that behaves as a hostile
// network and a careless user would: a settings file with gaps in its numbering and entries that
// name no controller, a controller that never answers, one that reports an alarm of twenty digits
// and two modules of the same name. The window opens without a box, every bad entry gets its row
// and one event-log line, the good controller is refreshed on its own cadence, the alarm publishes
// nothing and says nothing of it, and the program ends through its own shut-down within its bound,
// its settings compacted with every entry kept.

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>

#include <chrono>

#include "managerapp.h"
#include "network.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "shelltestsupport.h"
#include "simmodule.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace std::chrono_literals;
using SteadyClock = std::chrono::steady_clock;

namespace {

constexpr int StartupTimeoutMs = 10000;

// GH1 answers, with two modules of one name; GH2 is silenced by the test.
sim::NetworkDescription HostileGreenhouse()
{
    sim::ControllerDescription good;
    good.name = "GH1";
    good.modules = {test::SimModule(7, "Twin", 0x71), test::SimModule(7, "Twin", 0x72), test::SimModule(4, "Relays", 0x41)};
    sim::ControllerDescription silent;
    silent.name = "GH2";
    silent.modules = {test::SimModule(1, "Climate", 0x11)};
    sim::NetworkDescription network;
    network.controllers = {good, silent};
    return network;
}

DlgMonitorAndRemoteIO* RemoteIoWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<DlgMonitorAndRemoteIO*>(window); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList cells;
    for (int row = 0; row < list->topLevelItemCount(); ++row)
        cells << list->topLevelItem(row)->text(column);
    return cells;
}

int Count(const std::vector<std::string>& requests, const std::string& text)
{
    return static_cast<int>(std::count(requests.begin(), requests.end(), text));
}

} // namespace

class TestHostileWalk : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MessageBox::setTestMode(true); }
    void cleanupTestCase() { MessageBox::setTestMode(false); }
    void growersPathThroughAHostileNetwork();
};

void TestHostileWalk::growersPathThroughAHostileNetwork()
{
    sim::Network network(HostileGreenhouse());
    network.start();
    sim::Faults silent;
    silent.silent = true;
    network.setFaults(1, silent);
    sim::Faults hugeAlarm;
    hugeAlarm.command = 24;
    hugeAlarm.replace = sim::Faults::kAlways;
    hugeAlarm.replacement = "<99999999999999999999>";
    network.setFaults(0, hugeAlarm);

    QTemporaryDir folder;
    const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
    const QStringList entries{QStringLiteral("NoParens"), QStringLiteral("X (999.999.999.999)"),
                              QStringLiteral("GH1 (%1)").arg(QString::fromStdString(network.controllerAddress(0))),
                              QStringLiteral("GH2 (%1)").arg(QString::fromStdString(network.controllerAddress(1)))};
    {
        QSettings settings(settingsPath, QSettings::IniFormat);
        settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
        settings.setValue(QStringLiteral("configuration/serial port"), 3);
        const int numbers[] = {0, 2, 5, 9}; // gaps a hand edit left
        for (int i = 0; i < entries.size(); ++i)
            settings.setValue(QStringLiteral("Controllers/Controller_%1").arg(numbers[i]), entries.at(i));
    }
    test::MemorySecretStore secrets;
    ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
    parts.instanceName = QStringLiteral("vireloom-hostile-walk-%1").arg(QCoreApplication::applicationPid());
    parts.shutdownStep = 100ms;
    ManagerApp app(parts);

    bool walked = false;
    SteadyClock::duration shutDownTook{};
    const int result = app.run({}, [&](ManagerApp& host) {
        ProgramViewFactory views(host);
        DlgControlPanel panel(host, views);
        panel.setStartupTimings({10, 50});
        QTimer::singleShot(0, &panel, [&] {
            DlgMonitorAndRemoteIO* window = nullptr;
            QVERIFY(QTest::qWaitFor([&] { return (window = RemoteIoWindow()) != nullptr; }, StartupTimeoutMs));
            const auto close = qScopeGuard([&] {
                const auto asked = SteadyClock::now();
                window->accept(); // Exit in normal mode: the program's own shut-down
                shutDownTook = SteadyClock::now() - asked;
            });
            QTabBar* tabs = window->Tabs();
            const QTreeWidget* list = window->List();
            QCOMPARE(tabs->count(), 4);
            // Every entry was read, in the order of its number; the first names no controller.
            QCOMPARE(tabs->tabText(0), QStringLiteral("NoParens"));
            QTRY_COMPARE(Column(list, CListCtrlRemoteIO::ColumnRemarks), QStringList{QStringLiteral("address not found")});
            tabs->setCurrentIndex(1);
            QCOMPARE(Column(list, CListCtrlRemoteIO::ColumnRemarks), QStringList{QStringLiteral("invalid address")});

            // The good controller, polled beside the silent one: both modules named Twin keep a block.
            tabs->setCurrentIndex(2);
            QTRY_COMPARE_WITH_TIMEOUT(Column(list, CListCtrlRemoteIO::ColumnModule).count(QStringLiteral("Twin")), 2,
                                      StartupTimeoutMs);
            QVERIFY(Column(list, CListCtrlRemoteIO::ColumnRemarks).contains(QStringLiteral("node 1 (connection = 100%)")));
            QVERIFY(Column(list, CListCtrlRemoteIO::ColumnRemarks).contains(QStringLiteral("node 2 (connection = 100%)")));

            // "Poll now" again and again: the good controller is refreshed each time while the
            // silent one is still in the waits of its first refresh.
            auto* pollNow = window->findChild<QPushButton*>(QStringLiteral("buttonPollNow"));
            const int before = Count(network.requestLog().texts(0), "<17>");
            const auto start = SteadyClock::now();
            for (int click = 0; click < 4; ++click) {
                const int seen = Count(network.requestLog().texts(0), "<17>");
                pollNow->click();
                QTRY_VERIFY(Count(network.requestLog().texts(0), "<17>") > seen);
            }
            QVERIFY(SteadyClock::now() - start < 6 * std::chrono::milliseconds(300)); // one refresh of GH2's
            QVERIFY(Count(network.requestLog().texts(0), "<17>") >= before + 4);
            // GH2 got its first refresh only: 24 and 17, three tries each.
            QVERIFY(network.requestLog().texts(1).size() <= 6u);

            tabs->setCurrentIndex(2);
            if (const QByteArray shots = qgetenv("VIRELOOM_SCREENSHOT_DIR"); !shots.isEmpty()) {
                QDir().mkpath(QString::fromLocal8Bit(shots));
                window->grab().save(QDir(QString::fromLocal8Bit(shots)).filePath(QStringLiteral("hostile-walk.png")));
            }
            walked = true;
        });
        return panel.Run();
    });
    QVERIFY(walked);
    QCOMPARE(result, 0);
    QVERIFY(MessageBox::shown().isEmpty());
    QVERIFY2(shutDownTook < 1s, "the stop reached into the silent controller's waits");

    QFile logFile(folder.filePath(QStringLiteral("VireloomEvents.log")));
    QVERIFY(logFile.open(QIODevice::ReadOnly));
    const QByteArray log = logFile.readAll();
    QCOMPARE(log.count("Controller \"blank_name (NoParens)\": address not found."), 1);
    QCOMPARE(log.count("Controller \"blank_name (X (999.999.999.999))\": invalid address."), 0);
    QCOMPARE(log.count("invalid address."), 1);
    QVERIFY2(!log.contains("Web page published successfully."), "the alarm published nothing");
    QVERIFY(!log.contains("Threads still running"));
    QVERIFY(log.contains("Vireloom terminated"));

    QSettings settings(settingsPath, QSettings::IniFormat);
    for (int index = 0; index < entries.size(); ++index)
        QCOMPARE(settings.value(QStringLiteral("Controllers/Controller_%1").arg(index)).toString(), entries.at(index));
    QVERIFY(!settings.contains(QStringLiteral("Controllers/Controller_5")));
    QVERIFY(!settings.contains(QStringLiteral("Controllers/Controller_9")));
    QCOMPARE(settings.value(QStringLiteral("configuration/serial port")).toInt(), 3);
}

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestHostileWalk test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_hostile_walk.moc"
