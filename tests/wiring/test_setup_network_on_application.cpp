// The grower's first start in the program's own composition: the real application object and
// Control Panel with an empty controller list. The program asks whether to configure the list now;
// Yes opens the setup wizard, whose expert panel opens the controller list window; there the grower
// scans the LAN by its
// broadcast, adds a controller of another subnet by hand and saves the list to a file, and Close
// hands the list over: the Remote I/O window then polls and shows every controller. Setup once
// more opens the I/O modules of a listed controller.
#include <QApplication>
#include <QFile>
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
#include "managerapp.h"
#include "modalanswer.h"
#include "modules/dlgconfigureio.h"
#include "network/dlgaddcontroller.h"
#include "network/dlgiprange.h"
#include "network/dlgsetupnetwork.h"
#include "panel/dlgcontrolpanel.h"
#include "programviewfactory.h"
#include "quickprogramparts.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "scannednetwork.h"
#include "screenshot.h"
#include "shelltestsupport.h"
#include "widgets/clistctrlremoteio.h"
#include "widgets/filedialog.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"
#include "widgets/wizardpage.h"
#include "wizard/swpssetup.h"

using namespace vireloom;

namespace {

// Upper limit of each wait; qWaitFor returns as soon as its condition holds, so a passing run does
// not spend this time.
constexpr int kWaitMs = 15000;


// A simulated controller with one module whose name and hid are derived from the controller's
// name. "North" has five letters and gets module "North-T" with hid 0x00A10005; South and Annex
// get the same hid, each on a controller of its own.
sim::ControllerDescription controller(const std::string& name, const std::string& address)
{
    sim::ControllerDescription description;
    description.name = name;
    description.address = address;
    sim::ModuleDescription module;
    module.type = 1;
    module.name = name + "-T";
    module.hid = 0x00A10000u + static_cast<uint32_t>(name.size());
    description.modules.push_back(module);
    return description;
}

// Setup's wizard: its expert panel's Network button, then Done.
void throughTheExpertPanel()
{
    // This only arms a handler, which runs when the wizard opens. Call it before the step that
    // opens the wizard, since a modal window holds up the code behind it.
    test::whenModal<SwPsSetup>([](SwPsSetup& wizard) {
        wizard.ActivePage()->findChild<QRadioButton*>(QStringLiteral("option4"))->click();
        wizard.findChild<QPushButton*>(QStringLiteral("nextButton"))->click();
        // The active page is asked for again because Next has changed it. The controller list
        // window runs modally inside this click, so the wizard is closed only after that window
        // has gone.
        wizard.ActivePage()->findChild<QPushButton*>(QStringLiteral("networkButton"))->click();
        wizard.findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    });
}

// A hidden window counts as absent, and null means "not yet"; the caller asks again until its
// limit.
DlgMonitorAndRemoteIO* remoteIoWindow()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* remoteIo = qobject_cast<DlgMonitorAndRemoteIO*>(window); remoteIo && remoteIo->isVisible())
            return remoteIo;
    }
    return nullptr;
}

QStringList tabTexts(QTabBar* tabs)
{
    QStringList texts;
    for (int i = 0; i < tabs->count(); ++i)
        texts.append(tabs->tabText(i));
    return texts;
}

} // namespace

// The single test nests the modal windows as the grower would see them: the wizard holds the list
// window, which holds the range, address and module windows. Each handler is armed before the
// click that opens its window.
class TestSetupNetworkOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set before the test makes any simulated network or application object.
        qputenv("VIRELOOM_LOOPBACK_ONLY", "1");
        // Message and file boxes would otherwise wait for a person. cleanupTestCase switches both
        // modes off again.
        MessageBox::setTestMode(true);
        FileDialog::setTestMode(true);
    }
    void cleanupTestCase()
    {
        MessageBox::setTestMode(false);
        FileDialog::setTestMode(false);
    }

    // The handlers only collect results in local variables, and the checks follow after app.run()
    // has returned. A failed check inside a lambda would leave just that lambda, with windows
    // still open.
    void theGrowerScansAddsSavesAndTheRemoteIoWindowShowsTheControllers()
    {
        // Two houses in the PC's subnet, an annex in another one; all on port 8448.
        const uint32_t lanBlock = test::randomLoopbackBlock();
        uint32_t annexBlock = test::randomLoopbackBlock();
        // Equal blocks would give the Annex the address of North, as both use host part 2, and
        // would put it within reach of the LAN scan.
        while (annexBlock == lanBlock)
            annexBlock = test::randomLoopbackBlock();
        const auto lan = [lanBlock](uint32_t hostPart) { return test::dottedAddress(lanBlock | hostPart); };
        const std::string annexAddress = test::dottedAddress(annexBlock | 2u);
        qputenv("VIRELOOM_PC_ADDRESS", QByteArray::fromStdString(lan(1)));
        // Has to follow the change of the environment variable, or an address found earlier could
        // stay in use.
        PcAddress::forgetCached();
        sim::NetworkDescription description;
        // This order gives the indexes used with requestLog() below: North 0, South 1, Annex 2.
        // The program's own list is ordered differently, with the Annex first.
        description.controllers = {controller("North", lan(2)), controller("South", lan(3)),
                                   controller("Annex", annexAddress)};
        const std::unique_ptr<sim::Network> network = test::scannedNetwork(description, true);
        sim::Network& greenhouse = *network;
        greenhouse.start();

        QTemporaryDir folder;
        const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
        {
            // The block ends the life of this QSettings, which writes the file before the
            // application reads it.
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
        }
        const QString listFile = folder.filePath(QStringLiteral("greenhouse.qcf"));
        // The parts get a pointer to this store, so it is declared before the application and
        // outlives it.
        test::MemorySecretStore secrets;
        ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
        ManagerApp app(parts);

        // The form in which the program lists a controller, name and then address in brackets;
        // used for the window, the saved file and the stored settings alike.
        const QString north = QString::fromStdString("North (" + lan(2) + ")");
        const QString south = QString::fromStdString("South (" + lan(3) + ")");
        const QString annex = QString::fromStdString("Annex (" + annexAddress + ")");
        QStringList scanned;
        QStringList listed;
        QStringList tabs;
        bool windowPictured = false;
        bool remoteIoPictured = false;
        bool modulesRead = false;
        // The callback builds the windows and returns the panel's result. It can work on the
        // locals by reference because run() returns only after it is done.
        const int result = app.run({}, [&](ManagerApp& host) {
            ProgramViewFactory views(host);
            DlgControlPanel panel(host, views);
            panel.setStartupTimings({10, 50});
            // "The list of controllers is empty": the box's default, Yes, opens the wizard.
            throughTheExpertPanel();
            test::whenModal<DlgSetupNetwork>([&](DlgSetupNetwork& window) {
                // Made before the click, so that even a scan that ends at once is noticed.
                QSignalSpy ended(&window, &DlgSetupNetwork::scanEnded);
                // The range window opens inside the click on scanButton; it is accepted with the
                // values it proposes.
                test::whenModal<DlgIpRange>([](DlgIpRange& range) { range.accept(); });
                window.findChild<QPushButton*>(QStringLiteral("scanButton"))->click();
                if (!QTest::qWaitFor([&] { return !ended.isEmpty(); }, kWaitMs)) {
                    // Closing the window lets the modal windows around it end as well. The scanned
                    // list stays empty, so the test fails at its comparison and does not hang.
                    window.reject();
                    return;
                }
                // Taken before the Annex is added by hand, so it shows what the scan alone has
                // found.
                scanned = window.Entries();
                test::whenModal<DlgAddController>([&](DlgAddController& add) {
                    add.findChild<IpAddressEdit*>(QStringLiteral("ipAddressEdit"))
                        ->setText(QString::fromStdString(annexAddress));
                    add.accept();
                });
                window.findChild<QPushButton*>(QStringLiteral("addButton"))->click();
                // The answer must be waiting before the click, because the file box is asked for
                // inside it.
                FileDialog::setNextAnswer(listFile);
                window.findChild<QPushButton*>(QStringLiteral("saveFileButton"))->click();
                listed = window.Entries();
                // The picture once the window has shown the first controller's identity again.
                (void)QTest::qWaitFor([&] { return !window.findChild<QListWidget*>()->selectedItems().isEmpty(); }, kWaitMs);
                // Gives the window a moment to paint the selection before the picture is taken.
                QTest::qWait(50);
                windowPictured = test::saveScreenshot(window, QStringLiteral("setup-network-on-application.png"));
                window.findChild<QPushButton*>(QStringLiteral("closeButton"))->click();
            });
            // Runs once the panel's event loop turns. The wait inside it goes on handling events,
            // so the program's start and the handlers armed above can proceed meanwhile.
            QTimer::singleShot(0, &panel, [&] {
                DlgMonitorAndRemoteIO* window = nullptr;
                const bool shown = QTest::qWaitFor([&] {
                    window = remoteIoWindow();
                    // Three tabs show that the whole list was handed over, and a row in the list
                    // shows that there is something to display. Either alone could hold too early.
                    return window != nullptr && window->Tabs()->count() == 3 && window->List()->topLevelItemCount() > 0;
                }, kWaitMs);
                // If the window never gets that far, the tabs stay empty and the flags false; the
                // program still exits and the checks report it.
                if (shown) {
                    tabs = tabTexts(window->Tabs());
                    remoteIoPictured = test::saveScreenshot(*window, QStringLiteral("remote-io-after-setup-network.png"));
                    // Setup once more: the list window now opens the I/O modules of a listed controller.
                    test::whenModal<DlgSetupNetwork>([&](DlgSetupNetwork& again) {
                        auto* list = again.findChild<QListWidget*>();
                        // A selected row is the sign that the list is ready for the mouse.
                        if (!QTest::qWaitFor([&] { return !list->selectedItems().isEmpty(); }, kWaitMs)) {
                            again.reject();
                            return;
                        }
                        test::whenModal<DlgConfigureIO>([&](DlgConfigureIO& io) {
                            bool read = false;
                            // Connected as soon as the window is up, before the wait lets events
                            // through. The local flag lives until the wait is over, and the window
                            // is closed right after that.
                            QObject::connect(&io, &DlgConfigureIO::firstReadFinished, &io, [&read] { read = true; });
                            modulesRead = QTest::qWaitFor([&] { return read; }, kWaitMs);
                            io.reject();
                        });
                        // Row 1 is North, since the Annex stands in row 0. The rectangle is in
                        // viewport coordinates, so the mouse events go to the viewport and not to
                        // the list itself.
                        const QRect northRow = list->visualItemRect(list->item(1));
                        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, northRow.center());
                        // The modules window opens inside this double click, so the list window is
                        // closed only after it.
                        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, northRow.center());
                        again.reject();
                    });
                    // Both handlers, for the wizard and for the list window, have to be armed
                    // before OnSetup opens anything.
                    throughTheExpertPanel();
                    panel.OnSetup();
                }
                // Reached on both paths; without it panel.Run() would not return and the checks
                // would never be made.
                panel.OnExitProgram();
            });
            return panel.Run();
        });

        QCOMPARE(result, 1);
        // The Annex is missing here because a broadcast in the LAN's block does not reach the
        // other one.
        QCOMPARE(scanned, (QStringList{north, south}));
        // The Annex was added last but stands first: the list is in order of name, not of adding.
        QCOMPARE(listed, (QStringList{annex, north, south}));
        QVERIFY(windowPictured);
        QVERIFY(remoteIoPictured);
        QCOMPARE(tabs.size(), 3);
        QVERIFY(modulesRead);
        QFile saved(listFile);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        // One controller per line in Latin-1, each line ended by carriage return and line feed,
        // the last one too.
        QCOMPARE(saved.readAll(), (annex + QStringLiteral("\r\n") + north + QStringLiteral("\r\n") + south +
                                   QStringLiteral("\r\n")).toLatin1());
        // The application's list, as stored at the end: what Close handed over.
        QSettings stored(settingsPath, QSettings::IniFormat);
        QCOMPARE(stored.value(QStringLiteral("Controllers/Controller_0")).toString(), annex);
        QCOMPARE(stored.value(QStringLiteral("Controllers/Controller_2")).toString(), south);
        // Every controller was polled at its own address; the scan asked each of the LAN's by its broadcast.
        for (int c = 0; c < 3; ++c)
            QVERIFY2(greenhouse.requestLog().count(c, 17) > 0, qPrintable(QString::number(c)));
        // Index 2 is the Annex: it came into the list by hand, so no request of the kind counted
        // here may have reached it.
        QCOMPARE(greenhouse.requestLog().count(2, 1), 0);
        QCOMPARE(greenhouse.requestLog().malformedCount(), 0);
        // Lets through the question about the empty list and nothing else, so an error box shown
        // anywhere on the way fails the test with its text.
        for (const MessageBox::Shown& shown : MessageBox::shown())
            QVERIFY2(shown.caption == QStringLiteral("Vireloom") && shown.text.startsWith(QStringLiteral("The list of controllers is empty")),
                     qPrintable(shown.text));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    TestSetupNetworkOnApplication test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_setup_network_on_application.moc"
