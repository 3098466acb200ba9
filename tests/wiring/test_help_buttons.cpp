// Every Help button of the program's windows and of the plug-ins' dialogs opens a page that
// exists in the help folder beside the program, in the browser (test mode: nothing is started);
// a page that is missing or a browser that will not start gives its message.
#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <functional>
#include <memory>
#include <vector>

#include "appreportsservices.h"
#include "apppctaskcontrol.h"
#include "appserialsetupservices.h"
#include "configurecontrolleropener.h"
#include "configurelogopener.h"
#include "controller/dlgconfigurecontroller.h"
#include "core/history/yaxisformat.h"
#include "core/product/helptopics.h"
#include "dlgcalibratesoilmoisture.h"
#include "dlgchangeoutputs.h"
#include "history/dlgcontrollerlog.h"
#include "history/dlgformaty.h"
#include "history/dlgselectgraphvars.h"
#include "history/graphsetupowner.h"
#include "logging/dlgconfigurelog.h"
#include "managerapp.h"
#include "modulesession.h"
#include "modules/dlgconfigureio.h"
#include "network/dlgaddcontroller.h"
#include "network/dlgiprange.h"
#include "network/dlgsetupnetwork.h"
#include "moduletype4.h"
#include "panel/dlgcontrolpanel.h"
#include "pcsettings/dlgemailoptions.h"
#include "pcsettings/dlgpcsettings.h"
#include "pcsettings/dlgweboptions.h"
#include "process/dlgcontrollerview.h"
#include "process/dlgmodifyparameters.h"
#include "process/dlgpeek.h"
#include "program/dlgconfigurecode.h"
#include "programhistoryhost.h"
#include "programprocesshost.h"
#include "programremoteiohost.h"
#include "programwindows.h"
#include "quickprogramparts.h"
#include "recordingprompts.h"
#include "remoteio/dlgmonitorandremoteio.h"
#include "reports/dlgreports.h"
#include "scriptedprompts.h"
#include "serial/dlgsetupcontroller.h"
#include "setupnetworkopener.h"
#include "shelltestsupport.h"
#include "soilcalibration.h"
#include "widgets/helppages.h"
#include "widgets/messagebox.h"
#include "widgets/urlopener.h"
#include "setupwizardopener.h"
#include "wizard/dlgaddscan.h"
#include "wizard/dlgpickcontroller.h"
#include "wizard/swpssetup.h"

using namespace vireloom;
using namespace vireloom::test;

namespace {

// The "New graph" window takes its owner by reference; this one answers 1 to a change of
// controller and does nothing else.
class NoGraphOwner : public GraphSetupOwner {
public:
    int OnControllerChanged(int) override { return 1; }
};

// The application with every real part, its files in a folder of the test, and the services the
// windows take from it.
struct Program {
    // The steps depend on each other: the settings file is written first, the application is built
    // and started on it, and the windows and hosts then take references to the running application
    // and its Control Panel.
    Program()
    {
        // The temporary QSettings is destroyed at the end of this statement, which writes the log
        // folder to disk before ManagerApp is made on the same path.
        QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("PC/Log folder"), folder.path());
        ManagerApp::Parts parts = test::QuickProgramParts(settingsPath(), folder.path(), &secrets);
        app = std::make_unique<ManagerApp>(parts);
        // The argument "a" selects full mode.
        app->InitInstance({QStringLiteral("a")});
        windows = std::make_unique<ProgramWindows>(*app);
        remoteIoHost = std::make_unique<ProgramRemoteIoHost>(*app, windows->panel());
        processHost = std::make_unique<ProgramProcessHost>(*app, windows->panel());
        historyHost = std::make_unique<ProgramHistoryHost>(*app, windows->panel());
        reports = std::make_unique<AppReportsServices>(*app, prompts);
        pcTasks = std::make_unique<AppPcTaskControl>(*app);
        serial = std::make_unique<AppSerialSetupServices>(*app);
        // The identity is filled in by hand instead of being read from a controller; the "Change
        // outputs" row opens its dialog on this session.
        module.identity().moduleName = "Vents1";
        module.identity().outputCount = 5;
        module.identity().inputCount = 4;
    }
    // ExitInstance runs in the destructor's body, so the windows, hosts and services still exist
    // while the application ends. The members are destroyed after it.
    ~Program() { app->ExitInstance(); }

    QString settingsPath() const { return folder.filePath(QStringLiteral("Vireloom.conf")); }

    // Members are destroyed in reverse order of declaration. The folder and the secret store stand
    // above the application that uses them, and the application stands above the windows and hosts
    // that refer to it; keep that order when adding a member.
    QTemporaryDir folder;
    MemorySecretStore secrets;
    ScriptedPrompts prompts;
    RecordingPrompts modulePrompts;
    NoGraphOwner graphOwner;
    std::unique_ptr<ManagerApp> app;
    std::unique_ptr<ProgramWindows> windows;
    std::unique_ptr<ProgramRemoteIoHost> remoteIoHost;
    std::unique_ptr<ProgramProcessHost> processHost;
    std::unique_ptr<ProgramHistoryHost> historyHost;
    std::unique_ptr<AppReportsServices> reports;
    std::unique_ptr<AppPcTaskControl> pcTasks;
    std::unique_ptr<AppSerialSetupServices> serial;
    ModuleSession module{kModuleType4, modulePrompts};
};

// One window and the page its Help button must open. The window text also becomes the name of the
// test row, so a failure tells which window it concerns.
struct HelpRow {
    const char* window;
    const char* page;
    std::function<QWidget*(Program&)> open; ///< the window, or the one it lives in
};

// Hands the window to the keeper and returns it as a plain pointer, which stays valid until the
// keeper is next reset. A window still held from before is deleted here, after the new one has
// been built.
QWidget* owned(std::unique_ptr<QWidget>& keeper, QWidget* window)
{
    keeper.reset(window);
    return window;
}

// The row functions capture nothing and reach their window through this variable. It must be
// emptied while the application and the Program still exist: cleanup() does so after each row,
// since a widget left to static destruction would outlive the QApplication in main().
std::unique_ptr<QWidget> g_window;

// The table is built once, on the first call, and then stays the same, so an index taken by the
// data function names the same row in the test. The "Control Panel" row returns a window that
// belongs to the Program and leaves g_window alone.
const std::vector<HelpRow>& helpRows()
{
    static const std::vector<HelpRow> rows = {
        {"Control Panel", HelpTopics::ControlPanel, [](Program& p) { return &p.windows->panel(); }},
        {"Remote I/O", HelpTopics::RemoteIo,
         [](Program& p) { return owned(g_window, new DlgMonitorAndRemoteIO(*p.remoteIoHost)); }},
        {"Reports", HelpTopics::Reports,
         [](Program& p) { return owned(g_window, new DlgReports(*p.reports, p.prompts)); }},
        {"PC settings", HelpTopics::PcSettings,
         [](Program& p) { return owned(g_window, new DlgPcSettings(*p.pcTasks, p.prompts)); }},
        {"E-mail options", HelpTopics::EmailSettings,
         [](Program& p) { return owned(g_window, new DlgEmailOptions(*p.pcTasks)); }},
        {"Web page options", HelpTopics::WebSettings,
         [](Program& p) { return owned(g_window, new DlgWebOptions(*p.pcTasks, p.prompts)); }},
        {"Serial set-up", HelpTopics::SerialSetup,
         [](Program& p) { return owned(g_window, new DlgSetupController(*p.serial)); }},
        {"Format Y axis", HelpTopics::FormatYAxis,
         [](Program&) { return owned(g_window, new DlgFormatY(YAxisFormat{}, nullptr)); }},
        {"New graph", HelpTopics::NewGraph,
         [](Program& p) {
             // The graph owner is a member of the Program, so it outlasts the dialog that refers
             // to it.
             return owned(g_window, new DlgSelectGraphVars(p.windows->panel(), p.app->network(), p.graphOwner));
         }},
        {"History", HelpTopics::History,
         [](Program& p) { return owned(g_window, new DlgControllerLog(*p.historyHost)); }},
        {"Change outputs", HelpTopics::ChangeOutputs,
         [](Program& p) { return owned(g_window, new DlgChangeOutputs(p.module, nullptr)); }},
        {"Configure controller", HelpTopics::ConfigureController,
         [](Program& p) {
             // Named once so that the dialog and its services are given the same controller
             // address.
             const std::string address = "127.0.0.9";
             return owned(g_window, new DlgConfigureController("North", address,
                                                               ConfigureControllerOpener(*p.app, p.windows->panel()).Services("North", address)));
         }},
        {"Program editor", HelpTopics::ProgramEditor,
         [](Program& p) {
             // Default-made services are enough here, because the row shows the window and presses
             // Help without using the editor.
             return owned(g_window, new DlgConfigureCode("North", "127.0.0.9", p.app->network(), ProgramEditorServices{}));
         }},
        {"Configure data logging", HelpTopics::ConfigureLog,
         [](Program& p) {
             return owned(g_window, new DlgConfigureLog("North", "127.0.0.9", ConfigureLogOpener(*p.app).Services()));
         }},
        {"Process", HelpTopics::ProcessView,
         [](Program& p) { return owned(g_window, new DlgControllerView(*p.processHost)); }},
        {"Modify parameters", HelpTopics::ModifyParameters,
         [](Program& p) { return owned(g_window, new DlgModifyParameters(p.app->network(), 0, nullptr)); }},
        {"Peek", HelpTopics::Peek,
         [](Program& p) {
             return owned(g_window, new DlgPeek(p.app->network(), QStringLiteral("North"), QStringLiteral("127.0.0.9")));
         }},
        {"Setup network", HelpTopics::SetupNetwork,
         [](Program& p) { return owned(g_window, new DlgSetupNetwork(SetupNetworkOpener(*p.app, p.windows->panel()).Services())); }},
        {"Add controller", HelpTopics::AddController, [](Program&) { return owned(g_window, new DlgAddController); }},
        {"Scan IP range", HelpTopics::ScanIpRange, [](Program&) { return owned(g_window, new DlgIpRange); }},
        {"Configure I/O modules", HelpTopics::ConfigureIo,
         [](Program& p) { return owned(g_window, new DlgConfigureIO(p.app->network())); }},
        {"Setup wizard", HelpTopics::SetupWizard,
         [](Program& p) {
             auto* wizard = new SwPsSetup(QStringLiteral("Vireloom Setup Wizard"),
                                          SetupWizardOpener(*p.app, p.windows->panel()).Services(), nullptr, 0);
             // The wizard gets its pages in this separate call, made before the test shows it.
             wizard->AddPages();
             return owned(g_window, wizard);
         }},
        {"Add and scan", HelpTopics::AddScan, [](Program& p) { return owned(g_window, new DlgAddScan(p.app->network())); }},
        {"Pick a controller", HelpTopics::PickController,
         [](Program& p) { return owned(g_window, new DlgPickController(p.app->network())); }},
        {"Soil-moisture calibration", HelpTopics::SoilCalibration,
         [](Program&) {
             return owned(g_window, new DlgCalibrateSoilMoisture(1, SoilCalibration(512, 0, 100, false, false), nullptr));
         }},
    };
    return rows;
}

// Searches the children at all depths, so a button inside a group box or a tab is found too. The
// whole list is returned so that the test can tell a missing button from a doubled one.
QList<QAbstractButton*> helpButtons(QWidget& window)
{
    QList<QAbstractButton*> found;
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        // text() returns a copy, so removing the mnemonic mark leaves the button as it is. "&Help"
        // and "Help" both match; "Help me" does not.
        if (button->text().remove(QLatin1Char('&')) == QStringLiteral("Help"))
            found.append(button);
    }
    return found;
}

} // namespace

class TestHelpButtons : public QObject {
    Q_OBJECT

private:
    // Shared by all rows. It is made in initTestCase() and not with the test object, so that the
    // test modes are already on when the application starts.
    std::unique_ptr<Program> m_program;

private slots:
    void initTestCase()
    {
        MessageBox::setTestMode(true);
        UrlOpener::setTestMode(true);
        m_program = std::make_unique<Program>();
    }

    // The window goes before the Program whose hosts and network it refers to. The test modes are
    // switched off last, so they still cover the application's end.
    void cleanupTestCase()
    {
        g_window.reset();
        m_program.reset();
        UrlOpener::setTestMode(false);
        MessageBox::setTestMode(false);
    }

    // Qt Test calls this before each data row, so the counts checked in a row concern that row's
    // click alone.
    void init()
    {
        MessageBox::clearShown();
        UrlOpener::clearOpened();
    }

    // Runs after a failed row as well, where QCOMPARE or QVERIFY has returned early from the test.
    void cleanup() { g_window.reset(); }

    void everyHelpButtonOpensItsPage_data()
    {
        QTest::addColumn<int>("row");
        // The table carries the index as an int, and the test looks the row up again, which keeps
        // the std::function out of Qt's data table.
        for (size_t row = 0; row < helpRows().size(); ++row)
            QTest::newRow(helpRows()[row].window) << static_cast<int>(row);
    }

    void everyHelpButtonOpensItsPage()
    {
        QFETCH(int, row);
        const HelpRow& help = helpRows()[static_cast<size_t>(row)];
        QWidget* window = help.open(*m_program);
        // A child widget counts as visible when its window is shown, so the isVisible() check
        // below needs this.
        window->show();
        const QList<QAbstractButton*> buttons = helpButtons(*window);
        // With no button found, this returns before first() is called on an empty list.
        QCOMPARE(buttons.size(), 1);
        QVERIFY(buttons.first()->isVisible());
        buttons.first()->click();

        QCOMPARE(UrlOpener::opened().size(), 1);
        const QUrl opened = UrlOpener::opened().first();
        QVERIFY(opened.isLocalFile());
        const QFileInfo page(opened.toLocalFile());
        QCOMPARE(page.fileName(), QString::fromLatin1(help.page));
        // The page must lie directly in "help" beside the executable; the right file name in
        // another folder is not enough.
        QCOMPARE(page.absolutePath(), QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("help")));
        QVERIFY2(page.isFile(), qPrintable(page.filePath()));
        QFile file(page.filePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray text = file.readAll();
        // The document type must be the very first bytes: a blank line or a byte order mark before
        // it fails the row.
        QVERIFY(text.startsWith("<!DOCTYPE html>"));
        QVERIFY(text.contains("<h2>How to use it</h2>"));
        QVERIFY(QFileInfo(page.dir().filePath(QStringLiteral("help.css"))).isFile()); // its look
        QVERIFY(MessageBox::shown().isEmpty());
    }

    void aPageThatIsMissingOrABrowserThatWillNotStartIsReported()
    {
        // The missing file is noticed before the opener is reached, which the empty list of opened
        // addresses confirms.
        QVERIFY(!HelpPages::Open(nullptr, "no-such-window.html"));
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().caption, QStringLiteral("Vireloom : Error"));
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Cannot find the help file!"));
        QVERIFY(UrlOpener::opened().isEmpty());

        MessageBox::clearShown();
        // This page exists, so Open() gets past the file check, and the false result stands for a
        // browser that does not start.
        UrlOpener::setOpener([](const QUrl&) { return false; });
        QVERIFY(!HelpPages::Open(nullptr, HelpTopics::RemoteIo));
        // The replacement opener is taken out before the comparisons below, which return from the
        // function when they fail.
        UrlOpener::setOpener({});
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().icon, MessageBox::Icon::Critical);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Cannot launch the web browser."));
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // The rows close one window after another; without this, closing the last visible one would
    // ask the application to quit.
    QApplication::setQuitOnLastWindowClosed(false);
    TestHelpButtons test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_help_buttons.moc"
