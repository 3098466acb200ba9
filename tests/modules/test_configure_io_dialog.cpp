// The I/O module dialog on real records against a simulated controller, with the real module
// plug-ins: the lists as the bus changes, Synchronize, Configure through the plug-in's sheet
// with the string built from the row, Reset and Revert, the plug-in files that are missing or
// broken, a silent controller, and a Cancel in the transport's progress window.

#include <QDialogButtonBox>
#include <QLabel>
#include <QLibrary>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

#include "configureiodriver.h"
#include "controlcommands.h"
#include "core/records/moorwarden.h"
#include "fakerecordhost.h"
#include "modalanswer.h"
#include "modules/dlgresetmoduleoptions.h"
#include "network.h"
#include "udpprogressdialog.h"
#include "widgets/messagebox.h"

using namespace vireloom;
using namespace vireloom::test;

namespace {

// The last flag of Doors1 is false, and the dialog shows that module as new until it is
// synchronized. Fan1 is named in both Climate1 and Vents1, which is the clash the name check
// reports.
sim::NetworkDescription House()
{
    sim::ControllerDescription house;
    house.name = "GH1";
    house.modules = {{1, 0, "Climate1", 0x00A10001, "1.00", {"Horn", "Fan1", "Mist1", "AirTemp"}, true, true},
                     {4, 0, "Vents1", 0x00A40001, "1.04", {"Bell", "Fan1", "VentDown"}, true, true},
                     {5, 0, "Soil1", 0x00A50001, "1.00", {}, true, true},
                     {7, 0, "Doors1", 0x00A70001, "1.10", {}, true, false}};
    house.busTimings.rescan = std::chrono::milliseconds(100);
    sim::NetworkDescription network;
    network.controllers = {house};
    return network;
}

// The expected cells of a row up to the last one, joined by bars as RowTexts does. The last cell
// changes during the tests, so Row adds it.
const QString Climate = QStringLiteral("Climate1|1.0 (Osprey temperature/humidity)|4/3|00A10001|");
const QString Vents = QStringLiteral("Vents1|4.0 (Finch climate/relays)|4/5|00A40001|");
const QString Soil = QStringLiteral("Soil1|5.0 (Plover soil moisture)|8/1|00A50001|");
const QString Doors = QStringLiteral("Doors1|7.0 (Plover digital inputs)|8/1|00A70001|");

QString Row(const QString& head, const char* last)
{
    return head + QLatin1String(last);
}

// Finds the label by its object name without checking for null, so a renamed label crashes the
// test instead of failing it.
QString Text(const QWidget& window, const char* name)
{
    return window.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

// The click returns when the button's handler has ended. If the handler opens a modal window, the
// answer to that window must be arranged with whenModal before the click, or the test hangs.
void Click(QWidget& window, const char* name)
{
    QTest::mouseClick(window.findChild<QPushButton*>(QString::fromLatin1(name)), Qt::LeftButton);
}

// Points the plug-in binding at another folder for one test.
class PluginFolder {
public:
    // Changes the variable for the whole process as long as the object lives, so its scope has to
    // enclose the clicks that load plug-ins.
    explicit PluginFolder(const QString& folder) : m_saved(qgetenv("VIRELOOM_PLUGIN_DIR"))
    {
        qputenv("VIRELOOM_PLUGIN_DIR", folder.toLocal8Bit());
    }
    ~PluginFolder() { qputenv("VIRELOOM_PLUGIN_DIR", m_saved); }

private:
    QByteArray m_saved;
};

} // namespace

// Qt Test runs the private slots as tests, with init before and cleanup after each. So each test
// has its own network and records, and what one changes on the controller does not reach the next.
class TestConfigureIoDialog : public QObject {
    Q_OBJECT

private slots:
    // In test mode the message boxes are collected for shown() and none waits for a click.
    void initTestCase() { MessageBox::setTestMode(true); }

    void init()
    {
        m_network = std::make_unique<sim::Network>(House());
        m_network->start();
        m_records = std::make_unique<Moorwarden>();
        m_records->SetHost(&m_host);
        m_address = m_network->controllerAddress(0);
        QCOMPARE(m_records->AddController("GH1 (" + m_address + ")"), 1);
        // Registers the first three modules and leaves out Doors1, so the records know 3 modules
        // while the bus has 4.
        QCOMPARE(m_records->GetController(0).ParseInformation(
                     "<Climate1 1.0 00A10001 4 3 1.00><Vents1 4.0 00A40001 4 5 1.04><Soil1 5.0 00A50001 8 1 1.00>"),
                 3);
        // Comes last, so a test counts only the boxes it caused itself.
        MessageBox::clearShown();
    }

    void cleanup()
    {
        // The records go first, while the controller they talk to still exists.
        m_records.reset();
        m_network.reset();
    }

    void aPluggedModuleIsNewUntilSynchronizeRegistersIt()
    {
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        QStringList before, after;
        QString resultBefore, resultAfter, title;
        bool synchronizeOffered = false;
        // The steps only gather values, and the checks follow after the dialog has closed. A
        // failing QCOMPARE in here would return from the lambda, skip the click on Close and leave
        // the dialog running.
        const int result = RunAfterFirstRead(dialog, [&](DlgConfigureIO& d) {
            title = Text(d, "titleLabel");
            before = RowTexts(d);
            resultBefore = Text(d, "resultLabel");
            synchronizeOffered = d.findChild<QPushButton*>(QStringLiteral("synchronizeButton"))->isEnabled();
            SaveDialogScreenshot(d, QStringLiteral("configure_io_new_module.png"));
            Click(d, "synchronizeButton");
            after = RowTexts(d);
            resultAfter = Text(d, "resultLabel");
            SaveDialogScreenshot(d, QStringLiteral("configure_io.png"));
            Click(d, "closeButton");
        });
        QCOMPARE(result, 1);
        QCOMPARE(title, QStringLiteral("Controller \"GH1\"  at IP address %1").arg(QString::fromStdString(m_address)));
        // An unsynchronized row ends in a status, a synchronized one in the module's version.
        // Doors1 goes from New I/O to 1.10.
        QCOMPARE(before, (QStringList{Row(Climate, "OK"), Row(Vents, "OK"), Row(Soil, "OK"), Row(Doors, "New I/O")}));
        QCOMPARE(resultBefore, QStringLiteral("One new module !"));
        QVERIFY(synchronizeOffered);
        QCOMPARE(after, (QStringList{Row(Climate, "1.00"), Row(Vents, "1.04"), Row(Soil, "1.00"), Row(Doors, "1.10")}));
        QCOMPARE(resultAfter, QStringLiteral("All I/O modules are verified."));
        // The first read asks 17, 20 and 18. Synchronize then checks the access with <5 0>, sends
        // <19> and reads the same three again to refill the list.
        QCOMPARE(Requests(), (std::vector<std::string>{"<17>", "<20>", "<18>", "<5 0>", "<19>", "<17>", "<20>", "<18>"}));
        QCOMPARE(m_records->GetController(0).ModuleCountNow(), 4);
        QVERIFY(MessageBox::shown().isEmpty());
    }

    // The plug-in gets the row's texts as its module: number, type, I/O, HID and the status. The
    // name check after it reads every controller's names, here slowly: the dialog keeps painting
    // and its timers running behind the progress window meanwhile.
    void configureHandsTheRowToItsPlugin()
    {
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        QString identity, newRowIdentity;
        QStringList rows;
        int ticksWhileChecking = 0;
        bool progressClosed = false;
        QTimer ticks;
        // Counts the timer's ticks only while the progress window is open, which needs the event
        // loop to keep running during the check.
        connect(&ticks, &QTimer::timeout, this, [&] { ticksWhileChecking += m_host.ProgressOpen() ? 1 : 0; });
        ticks.start(20);
        RunAfterFirstRead(dialog, [&](DlgConfigureIO& d) {
            SelectRow(d, 1);
            // Arranged before the click on Configure, since that click does not return until the
            // sheet is closed.
            whenModal<QDialog>([&](QDialog& sheet) {
                identity = sheet.findChild<QPlainTextEdit*>(QStringLiteral("identityBox"))->toPlainText();
                auto* name = sheet.findChild<QLineEdit*>(QStringLiteral("nameBox"));
                name->selectAll();
                QTest::keyClicks(name, QStringLiteral("Vents2"));
                // Set while the sheet is open and just before OK, so the delay falls on the names
                // read after it and not on what the sheet read to open.
                sim::Faults slowNames;
                slowNames.command = 79;
                slowNames.delay = std::chrono::milliseconds(100);
                m_network->setFaults(0, slowNames);
                QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
            });
            Click(d, "configureButton");
            // Lifted before the second sheet, which should meet a controller of normal speed.
            m_network->setFaults(0, sim::Faults{});
            progressClosed = !m_host.ProgressOpen();
            // The new module, after three registered ones, is module 4; Cancel leaves its row.
            SelectRow(d, 3);
            whenModal<QDialog>([&](QDialog& sheet) {
                newRowIdentity = sheet.findChild<QPlainTextEdit*>(QStringLiteral("identityBox"))->toPlainText();
                QTest::mouseClick(sheet.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel), Qt::LeftButton);
            });
            Click(d, "configureButton");
            rows = RowTexts(d);
            Click(d, "closeButton");
        });
        // Number is the row plus one, so row 1 gives 2, and the type is the row's 4.0 without the
        // text in brackets.
        QVERIFY2(identity.contains(QStringLiteral("Number\t: 2\nType\t: 4.0\nHID\t: 00A40001\nVersion\t: OK")),
                 qPrintable(identity));
        QVERIFY2(newRowIdentity.contains(QStringLiteral("Name\t: Doors1\nNumber\t: 4\nType\t: 7.0\nHID\t: 00A70001\n"
                                                        "Version\t: New I/O")),
                 qPrintable(newRowIdentity));
        QCOMPARE(rows, (QStringList{Row(Climate, "OK"), QStringLiteral("Vents2|4.0 (Finch climate/relays)|4/5|00A40001|OK"), Row(Soil, "OK"),
                                    Row(Doors, "New I/O")}));
        // The name must have reached the controller as well as the list.
        QCOMPARE(m_network->withController(0, [](sim::ControllerState& s) { return s.modules[1].name; }),
                 std::string("Vents2"));
        // The name check after the first sheet, whose names clash; then the second sheet's word
        // that its module, not registered yet, does not answer. Cancel runs no name check.
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        QCOMPARE(shown.size(), 2);
        QCOMPARE(shown[0].caption, QStringLiteral("Vireloom -- Configure I/O Modules"));
        QCOMPARE(shown[0].text, QStringLiteral("Multiple definitions of variable \"Fan1\" were found.\r\n"));
        QVERIFY2(shown[1].text.startsWith(QStringLiteral("Cannot read module configuration.")), qPrintable(shown[1].text));
        // One address means the progress window was opened once: the check after OK ran and none
        // followed Cancel.
        QCOMPARE(m_host.ProgressAddresses(), std::vector<std::string>{m_address});
        QVERIFY(progressClosed);
        // With at least 100 ms of delay and a tick each 20 ms, about five ticks fit. Asking for
        // three leaves room for a slow machine.
        QVERIFY2(ticksWhileChecking >= 3, qPrintable(QString::number(ticksWhileChecking)));
    }

    void resetSendsOnlyTheResetAndRevertSynchronizesAfterwards()
    {
        struct Case {
            const char* button;
            std::vector<std::string> requests;
        };
        // The number sent is the row plus one, so row 1 is module 2. A reset is a single request,
        // while Revert is followed by the same four requests as Synchronize, and Cancel sends
        // nothing.
        const Case cases[] = {
            {"resetButton", {"<64 2>"}},
            {"revertButton", {"<65 2>", "<19>", "<17>", "<20>", "<18>"}},
            {"cancelButton", {}},
        };
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        std::vector<std::vector<std::string>> sent;
        QStringList headings;
        RunAfterFirstRead(dialog, [&](DlgConfigureIO& d) {
            // The access check comes with the first write; later ones find the levels open.
            m_records->GetController(0).CheckAccess(6);
            for (const Case& c : cases) {
                // Cleared for each case, and after the access check above, so <5 0> does not show
                // up among the requests.
                m_network->requestLog().clear();
                SelectRow(d, 1);
                // The button is taken from c by reference, which holds because the click below
                // does not return before the options window has been answered.
                whenModal<DlgResetModuleOptions>([&](DlgResetModuleOptions& options) { Click(options, c.button); });
                Click(d, "resetModuleButton");
                sent.push_back(Requests());
                headings << Text(d, "headingLabel");
            }
            Click(d, "closeButton");
        });
        // Compared after the dialog has closed; an early return from within the steps would leave
        // it open.
        for (size_t i = 0; i < std::size(cases); ++i)
            QCOMPARE(sent[i], cases[i].requests);
        QCOMPARE(headings, (QStringList(3, QStringLiteral("I/O modules :"))));
        // Revert brought the factory name back, and the records follow.
        QCOMPARE(m_records->GetController(0).ModuleCountNow(), 4);
        // The synchronisation after Revert also registered Doors1, which is why the count above is
        // 4 and not 3.
        QCOMPARE(m_records->ModuleSnapshot(0, 1)->Name(), std::string("Relay4"));
    }

    void missingOrBrokenPluginsAreReported()
    {
        QTemporaryDir empty;
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        // With this fault the second module's row loses its type and I/O texts and reads Not Found
        // !, which the last part of the test relies on.
        m_network->withController(0, [](sim::ControllerState& s) { s.modules[1].faults.emptyGroup = -1; });
        QString lastString;
        QStringList rows;
        RunAfterFirstRead(dialog, [&](DlgConfigureIO& d) {
            {
                // The inner braces end the empty folder's turn, and the variable is restored
                // before the next object sets it again.
                const PluginFolder folder(empty.path());
                SelectRow(d, 0);
                Click(d, "configureButton");
            }
            const PluginFolder folder(QStringLiteral(RECORDS_TEST_PLUGIN_DIR));
            // Row 2 is the soil module of type 5, and its plug-in file is Vireloom_5.so. Configure
            // and Reset both fail on it; the message from Reset adds the file's name.
            SelectRow(d, 2);
            Click(d, "configureButton");
            whenModal<DlgResetModuleOptions>([](DlgResetModuleOptions& options) { Click(options, "resetButton"); });
            Click(d, "resetModuleButton");
            // A row without type text: no plug-in of type 0, so the fallback takes the row's string.
            SelectRow(d, 1);
            Click(d, "configureButton");
            // Opens the same library file the dialog has loaded, so the process shares one copy
            // and the string kept by the plug-in can be read back.
            QLibrary fallback(QStringLiteral(RECORDS_TEST_PLUGIN_DIR "/Vireloom_1.so"));
            using LastConfiguration = const char* (*)();
            // If the function is not found, lastString stays empty and the comparison below fails,
            // with no call through a null pointer.
            if (auto last = reinterpret_cast<LastConfiguration>(fallback.resolve("TestPlugin_LastConfiguration")))
                lastString = QString::fromLatin1(last());
            rows = RowTexts(d);
            Click(d, "closeButton");
        });
        const QString invalid = QStringLiteral("Invalid DLL.\r\n\r\nPlease refer to the help file subject \"Product Data "
                                               "Base DLLs\" for further information.");
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        // One box for the missing plug-in and two for the broken one. The fallback plug-in for row
        // 1 adds none.
        QCOMPARE(shown.size(), 3);
        QCOMPARE(shown[0].caption, QStringLiteral("Vireloom"));
        QCOMPARE(shown[0].text, QStringLiteral("Cannot find the DLL.... add browse..."));
        QCOMPARE(shown[1].caption, QStringLiteral("Vireloom : error"));
        QCOMPARE(shown[1].text, invalid);
        QCOMPARE(shown[2].text, invalid + QStringLiteral("\r\n\r\n(reset module -- Vireloom_5.so)"));
        QCOMPARE(lastString, QStringLiteral("<GH1><%1><2><\?\?\?><><><00A40001><Not Found !>").arg(QString::fromStdString(m_address)));
        QCOMPARE(rows.at(1), QStringLiteral("NewName|||00A40001|Not Found !"));
    }

    void aSilentControllerClosesTheDialogWithTheReason()
    {
        sim::Faults silent;
        silent.silent = true;
        // Set before the dialog runs, so its very first request stays unanswered.
        m_network->setFaults(0, silent);
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        // Run directly, without steps, as the dialog ends by itself when its first read fails.
        QCOMPARE(dialog.exec(), DlgConfigureIO::FirstReadFailed);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text,
                 QStringLiteral("Cannot communicate with the controller.\r\n\r\nThe controller may be busy."));
        // The request is sent three times before the dialog gives up, and the log counts requests
        // that got no answer too.
        QCOMPARE(m_network->requestLog().count(0, 17), 3);
    }

    // An index that no longer holds this controller: the lists are read, no record is written.
    void aStaleIndexNeverRewritesAnotherControllersModules()
    {
        DlgConfigureIO dialog(*m_records);
        // Same port but another host, so the address stored in the records no longer equals the
        // one the dialog was given.
        const std::string elsewhere = "127.0.0.9:" + std::to_string(m_network->controllerPort(0));
        dialog.SetController("GH1", m_address, 0);
        // Index 0 is handed to the dialog first and only then given to another controller, which
        // makes the index stale.
        m_records->Clear();
        QCOMPARE(m_records->AddController("GH9 (" + elsewhere + ")"), 1);
        Controller& other = m_records->GetController(0);
        QCOMPARE(other.ParseInformation("<Pump 4.0 00B40001 4 5 1.00>"), 1);
        RunAfterFirstRead(dialog, [](DlgConfigureIO& d) {
            Click(d, "synchronizeButton");
            Click(d, "closeButton");
        });
        // The single <17> belongs to the first read. The click on Synchronize sends no <19> and
        // starts no second read.
        QCOMPARE(m_network->requestLog().count(0, 17), 1);
        QCOMPARE(m_network->requestLog().count(0, 19), 0);
        QCOMPARE(other.ModuleCountNow(), 1);
        QCOMPARE(m_records->ModuleSnapshot(0, 0)->Name(), std::string("Pump"));
    }

    // Cancel in the transport's window while the controller rescans: no box, no record, the list stays.
    void cancelDuringTheRescanLeavesEverythingAsItWas()
    {
        UdpProgressDialog progress;
        // The transport keeps this pointer to a local object, so it must be taken back before the
        // test returns.
        Udp_SetProgressView(&progress);
        // Raises the rescan from 100 ms to 4 seconds, which leaves time for the progress window to
        // appear and be cancelled.
        sim::ControlCommands(*m_network).apply("timing 0 rescan 4000");
        DlgConfigureIO dialog(*m_records);
        dialog.SetController("GH1", m_address, 0);
        QStringList before, after;
        QString heading;
        bool cancelOffered = false;
        RunAfterFirstRead(dialog, [&](DlgConfigureIO& d) {
            before = RowTexts(d);
            // Gets the access check out of the way before the log is cleared, so <19> is the one
            // request the test should see.
            m_records->GetController(0).CheckAccess(6);
            m_network->requestLog().clear();
            // Waits for the transport's own window, which opens over the dialog while the click on
            // Synchronize is still running.
            whenModal<UdpProgressDialog>([&](UdpProgressDialog& window) {
                auto* cancel = window.findChild<QPushButton*>(QStringLiteral("cancelButton"));
                cancelOffered = cancel->isVisible();
                SaveDialogScreenshot(window, QStringLiteral("configure_io_progress.png"));
                QTest::mouseClick(cancel, Qt::LeftButton);
            });
            Click(d, "synchronizeButton");
            after = RowTexts(d);
            heading = Text(d, "headingLabel");
            Click(d, "closeButton");
        });
        // Done ahead of the checks: a failing one returns at once, and the transport would be left
        // with a pointer to a destroyed window.
        Udp_SetProgressView(nullptr);
        QVERIFY(cancelOffered);
        QCOMPARE(after, before);
        QCOMPARE(heading, QStringLiteral("I/O modules :"));
        // After the cancelled <19> none of the reads 17, 20 and 18 follow, so the list and the 3
        // registered modules stay as they were.
        QCOMPARE(Requests(), std::vector<std::string>{"<19>"});
        QCOMPARE(m_records->GetController(0).ModuleCountNow(), 3);
        QVERIFY(MessageBox::shown().isEmpty());
    }

private:
    // The requests controller 0 has received since the log was last cleared, in order.
    std::vector<std::string> Requests() const { return m_network->requestLog().texts(0); }

    // One host serves all the tests and init does not renew it. Being declared before the records,
    // it also outlives them.
    FakeRecordHost m_host;
    std::unique_ptr<sim::Network> m_network;
    std::unique_ptr<Moorwarden> m_records;
    std::string m_address;
};

// Supplies main with a QApplication. The include after it is needed because the Q_OBJECT class is
// defined in a source file.
QTEST_MAIN(TestConfigureIoDialog)
#include "test_configure_io_dialog.moc"
