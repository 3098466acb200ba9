// The I/O module dialog in the program's own composition: the real application object with its
// settings, records, poll and Remote I/O window, against vireloom-sim run as a program. The
// grower plugs a module in and pulls one out on the simulator (through its standard input),
// opens the dialog as the controller list window and the setup wizard open it, sees the module
// as new or missing, synchronises, and the records and the Remote I/O list follow. The requests
// are checked in their exact shapes in the simulator's own log of what it received.

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

#include <fstream>
#include <sstream>

#include "configureiodriver.h"
#include "configureioopener.h"
#include "core/records/moorwarden.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "remoteiowindow.h"
#include "shelltestsupport.h"
#include "simprocess.h"
#include "udpprogressdialog.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace vireloom::test;

namespace {

constexpr int WaitMs = 20000;

// The module names in the Remote I/O window's list, in order.
QStringList RemoteIoModules()
{
    QStringList modules;
    if (DlgMonitorAndRemoteIO* window = visibleRemoteIoWindow()) {
        const QTreeWidget* list = window->List();
        for (int row = 0; row < list->topLevelItemCount(); ++row) {
            const QString module = list->topLevelItem(row)->text(CListCtrlRemoteIO::ColumnModule).trimmed();
            if (!module.isEmpty())
                modules << module;
        }
    }
    return modules;
}

// The simulator's log lines of the module list requests (17 to 20) in order; every other line
// is read past. The poll asks for 17 too; 18, 19 and 20 come from the dialog alone.
class SimulatorLog {
public:
    explicit SimulatorLog(SimProcess& sim) : m_sim(sim) {}

    /// Sends a command and returns its answer, keeping the request lines read on the way.
    std::string Command(const std::string& line)
    {
        m_sim.writeLine(line);
        return Keep("bus ").value_or("(no answer)");
    }
    std::vector<std::string> TakeListRequests()
    {
        m_sim.writeLine("timing 0 detect 0"); // a marker: every request line before its answer is in
        Keep("bus ");
        return std::exchange(m_requests, {});
    }

private:
    std::optional<std::string> Keep(const std::string& prefix)
    {
        for (;;) {
            auto line = m_sim.readLine(std::chrono::milliseconds(WaitMs));
            if (!line || line->starts_with(prefix))
                return line;
            for (const char* request : {"0 <17>", "0 <18>", "0 <19>", "0 <20>"})
                if (line->starts_with(request))
                    m_requests.push_back(*line);
        }
    }

    SimProcess& m_sim;
    std::vector<std::string> m_requests;
};

std::string Description(const QString& folder)
{
    const std::string path = QDir(folder).filePath(QStringLiteral("house.sim")).toStdString();
    std::ofstream(path) << "[network]\nbase = 127.0.0.31\n[controller]\nname = North\n"
                           "module = 1.0 Climate1 00A10001 1.00\nnames = Horn Fan1 Mist1 AirTemp\n"
                           "module = 4.0 Vents1 00A40001 1.04\nnames = Bell VentUp VentDown\n"
                           "bus.rescan = 1500\n";
    return path;
}

struct Seen {
    QStringList rows;
    QString result;
    bool progressShown = false;
    int dialogResult = 0;
};

// Notes whether the transport's progress window comes up while the dialog waits.
void WatchForProgress(bool& shown)
{
    auto* poll = new QTimer(qApp);
    poll->setInterval(20);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, &shown] {
        auto* progress = qobject_cast<UdpProgressDialog*>(QApplication::activeModalWidget());
        if (progress == nullptr)
            return;
        shown = true;
        saveScreenshot(*progress, QStringLiteral("configure_io_progress_on_application.png"));
        poll->stop();
        poll->deleteLater();
    });
    poll->start();
}

// The dialog as its openers run it, from the record found for the entry; Synchronize, then Close.
Seen SynchronizeInTheDialog(ManagerApp& app, const std::string& entry)
{
    Moorwarden& records = app.network();
    const int index = records.FindEntry(entry);
    const auto snapshot = records.Snapshot(index);
    Seen seen;
    whenModal<DlgConfigureIO>([&](DlgConfigureIO& d) {
        auto* heading = d.findChild<QLabel*>(QStringLiteral("headingLabel"));
        if (!QTest::qWaitFor([&] { return heading->text() == QStringLiteral("I/O modules :"); }, WaitMs)) {
            d.reject();
            return;
        }
        seen.rows = RowTexts(d);
        seen.result = d.findChild<QLabel*>(QStringLiteral("resultLabel"))->text();
        WatchForProgress(seen.progressShown);
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("synchronizeButton")), Qt::LeftButton);
        SaveDialogScreenshot(d, QStringLiteral("configure_io_on_application.png"));
        QTest::mouseClick(d.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
    });
    seen.dialogResult = ConfigureIoOpener(app).Run(snapshot->name, snapshot->addressText, index);
    return seen;
}

// The dialog's requests: those of 18 to 20, and whether a 17 came between its 19 and its next 20.
std::vector<std::string> DialogRequests(const std::vector<std::string>& lines, bool& informationAfterRescan)
{
    std::vector<std::string> requests;
    informationAfterRescan = false;
    bool rescanned = false;
    for (const std::string& line : lines) {
        if (line.starts_with("0 <17>")) {
            informationAfterRescan = informationAfterRescan || (rescanned && line == "0 <17>\\x00");
            continue;
        }
        rescanned = rescanned || line.starts_with("0 <19>");
        if (line.starts_with("0 <20>"))
            rescanned = false;
        requests.push_back(line);
    }
    return requests;
}

} // namespace

class TestConfigureIoOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setTestMode(true); }

    void pluggedAndPulledModulesAreSynchronizedAndTheRemoteIoListFollows()
    {
        QTemporaryDir folder;
        SimProcess sim({VIRELOOM_SIM_PATH, "--file", Description(folder.path()), "--port", "0"});
        std::istringstream first(sim.readLine().value_or(""));
        std::string word, index, name, address;
        first >> word >> index >> name >> address;
        QCOMPARE(word, std::string("controller"));
        QCOMPARE(sim.readLine(), std::optional<std::string>("ready"));
        const std::string entry = name + " (" + address + ")";

        const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
            settings.setValue(QStringLiteral("Controllers/Controller_0"), QString::fromStdString(entry));
            settings.setValue(QStringLiteral("Controllers/Poll interval"), 1);
        }
        test::MemorySecretStore secrets;
        ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
        parts.instanceName = QStringLiteral("vireloom-modules-test-%1").arg(QCoreApplication::applicationPid());
        ManagerApp app(parts);
        SimulatorLog log(sim);

        Seen plugged, pulled;
        QStringList listAfterPlug, listAfterPull;
        std::vector<std::string> plugRequests, pullRequests;
        int modulesAfterPlug = -1, modulesAfterPull = -1;
        const int result = app.run({}, [&](ManagerApp& host) {
            ProgramViewFactory views(host);
            DlgControlPanel panel(host, views);
            panel.setStartupTimings({10, 50});
            // As the program's main() routes the application's news to the panel.
            QObject::connect(&host, &ManagerApp::refreshViewRequested, &panel, &DlgControlPanel::PostRefreshView);
            QObject::connect(&host, &ManagerApp::statusTextChanged, &panel, &DlgControlPanel::PostStatusText);
            QTimer::singleShot(0, &panel, [&] {
                const auto remoteIoShows = [](const QString& module, bool shown) {
                    return QTest::qWaitFor([&] { return RemoteIoModules().contains(module) == shown; }, WaitMs);
                };
                if (remoteIoShows(QStringLiteral("Vents1"), true)) {
                    log.Command("add 0 7.0 Doors1 00A70001 1.10");
                    plugged = SynchronizeInTheDialog(host, entry);
                    plugRequests = log.TakeListRequests();
                    modulesAfterPlug = host.network().GetController(0).ModuleCountNow();
                    remoteIoShows(QStringLiteral("Doors1"), true);
                    listAfterPlug = RemoteIoModules();

                    log.Command("unplug 0 00A10001");
                    pulled = SynchronizeInTheDialog(host, entry);
                    pullRequests = log.TakeListRequests();
                    modulesAfterPull = host.network().GetController(0).ModuleCountNow();
                    remoteIoShows(QStringLiteral("Climate1"), false);
                    listAfterPull = RemoteIoModules();
                }
                panel.OnExitProgram();
            });
            return panel.Run();
        });
        QCOMPARE(result, 1);

        const QString climate = QStringLiteral("Climate1|1.0 (Osprey temperature/humidity)|4/3|00A10001|");
        const QString vents = QStringLiteral("Vents1|4.0 (Finch climate/relays)|4/5|00A40001|");
        const QString doors = QStringLiteral("Doors1|7.0 (Plover digital inputs)|8/1|00A70001|");
        QCOMPARE(plugged.rows, (QStringList{climate + QStringLiteral("OK"), vents + QStringLiteral("OK"),
                                            doors + QStringLiteral("New I/O")}));
        QCOMPARE(plugged.result, QStringLiteral("One new module !"));
        QCOMPARE(plugged.dialogResult, 1);
        // The rescan's wait is long enough for the transport's window to come up.
        QVERIFY(plugged.progressShown);
        bool informationAfterRescan = false;
        const std::vector<std::string> firstReadThenSynchronize{"0 <20>\\x00", "0 <18>\\x00", "0 <19>\\x00",
                                                                "0 <20>\\x00", "0 <18>\\x00"};
        QCOMPARE(DialogRequests(plugRequests, informationAfterRescan), firstReadThenSynchronize);
        QVERIFY(informationAfterRescan);
        QCOMPARE(DialogRequests(pullRequests, informationAfterRescan), firstReadThenSynchronize);
        QVERIFY(informationAfterRescan);
        QCOMPARE(modulesAfterPlug, 3);
        QCOMPARE(listAfterPlug, (QStringList{QStringLiteral("Climate1"), QStringLiteral("Vents1"), QStringLiteral("Doors1")}));

        QCOMPARE(pulled.result, QStringLiteral("One missing module !"));
        QCOMPARE(modulesAfterPull, 2);
        QCOMPARE(listAfterPull, (QStringList{QStringLiteral("Vents1"), QStringLiteral("Doors1")}));
        QVERIFY(MessageBox::shown().isEmpty());
    }
};

QTEST_MAIN(TestConfigureIoOnApplication)
#include "test_configure_io_on_application.moc"
