/*
 * Tests the application object from start-up to its end: which copy may run, how its threads are
 * stopped, and what is left in the settings file and the event log. The fixture writes a settings
 * file with three controllers into a temporary folder, and parts() gives ManagerApp a fake
 * network, clock and PC tasks, with counted answers in place of the questions. A test then either
 * calls run(), which puts start-up and end around a body, or calls InitInstance, ShutDown and
 * ExitInstance itself in that order. Results are mostly read back from the files on disk. The
 * command-line rule and two small dialogs are tested separately at the side.
 */
#include <csignal>
#include <cstring>
#include <thread>
#include <condition_variable>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTimer>
#include <QUdpSocket>

#include "appserialsetupservices.h"
#include "core/logs/logfolder.h"
#include "core/panel/controllerdirectory.h"
#include "core/protocol/usernotices.h"
#include "core/shell/commandline.h"
#include "core/shell/singleinstance.h"
#include "managerapp.h"
#include "panel/dlginstance.h"
#include "panel/dlgshutdown.h"
#include "shelltestsupport.h"
#include "stucknetwork.h"
#include "widgets/messagebox.h"

namespace vireloom {
namespace {

using namespace std::chrono_literals;
using test::FakeClock;
using test::FakeNetwork;
using test::StuckNetwork;
using test::FakePcTasks;
using test::MemorySecretStore;
using test::readAll;
using test::utc;
using test::waitUntil;

// Makes the one QApplication of the process on the first call, and does nothing if an application
// object already exists.
void ensureApplication()
{
    if (QCoreApplication::instance())
        return;
    // QApplication keeps references to argc and argv for as long as it lives, so they are static
    // like the application itself.
    static int argc = 1;
    static char name[] = "test_shell_app";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
}

class ManagerAppTest : public ::testing::Test {
protected:
    // The local QSettings is destroyed when the constructor ends, which puts the file on disk
    // before the test body starts an application on it.
    ManagerAppTest()
    {
        ensureApplication();
        QSettings file(settingsPath(), QSettings::IniFormat);
        file.setValue(QStringLiteral("PC/Log folder"), dir.path());
        file.setValue(QStringLiteral("Controllers/Controller_0"), QStringLiteral("GH1 (127.0.0.2)"));
        file.setValue(QStringLiteral("Controllers/Controller_1"), QStringLiteral("GH2 (127.0.0.3)"));
        file.setValue(QStringLiteral("Controllers/Controller_2"), QStringLiteral("GH3 (127.0.0.4)"));
    }

    QString settingsPath() const { return dir.filePath(QStringLiteral("Vireloom.conf")); }
    // A path inside the test's own folder, so copies started by different tests do not find each
    // other. It is also the path of the socket file.
    QString instanceName() const { return dir.filePath(QStringLiteral("instance")); }
    QByteArray eventLog() const { return readAll(dir.filePath(QStringLiteral("VireloomEvents.log"))); }

    // The returned parts point into the fixture, which outlives an application made in the test
    // body. A null net means the fake network; a test that wants the program's own network manager
    // sets network to null on the result.
    ManagerApp::Parts parts(NetworkHost* net = nullptr, ManagerApp::InstancePrompt prompt = {})
    {
        ManagerApp::Parts p;
        p.settingsFile = settingsPath();
        p.secrets = &secrets;
        p.clock = &clock;
        p.network = net ? net : &network;
        p.tasks = &tasks;
        p.instanceName = instanceName();
        // Unless a test supplies a prompt, the question is counted and answered with 2, the Cancel
        // result of DlgInstance, so a copy that asks unexpectedly does not run on.
        p.instancePrompt = prompt ? prompt : [this] {
            ++prompts;
            return 2;
        };
        // The answer is read when the question is put, so a test can change answerYes between two
        // calls of ShutDown.
        p.shutdownQuestion = [this](QWidget*) {
            ++questions;
            return answerYes;
        };
        p.threadPass = 10ms;
        // Long enough for idle threads to end within the twelve steps on a loaded machine.
        p.shutdownStep = 250ms;
        p.showSplash = false;
        return p;
    }

    QTemporaryDir dir;
    MemorySecretStore secrets;
    // A fixed time, which lets the tests compare the dates in log lines and status texts
    // literally.
    FakeClock clock{utc(2006, 3, 6, 14, 30)};
    FakeNetwork network;
    FakePcTasks tasks;
    int prompts = 0;
    int questions = 0;
    bool answerYes = true;
};

TEST_F(ManagerAppTest, StartUpRunsTheProgramAndTheEndWritesItsSettings)
{
    ManagerApp app(parts());
    bool ran = false;
    const int result = app.run({QStringLiteral("-a")}, [&](ManagerApp& running) {
        ran = true;
        EXPECT_EQ(running.settings().controllerList.size(), 3);
        EXPECT_TRUE(running.isFullMode());
        EXPECT_FALSE(running.AllThreadsStopped());
        // Three controllers become one. The checks on the file below show that the old
        // Controller_1 entry is removed and not merely left unwritten.
        running.SetControllerList(std::vector<std::string>{"GH1 (127.0.0.2)"});
        EXPECT_EQ(running.ShutDown(nullptr), 1);
        EXPECT_TRUE(running.AllThreadsStopped());
        return 7;
    });
    EXPECT_TRUE(ran);
    EXPECT_EQ(result, 7);
    EXPECT_EQ(prompts, 0) << "no running copy, no prompt";
    EXPECT_EQ(questions, 0) << "no PC task on, no question";

    QSettings file(settingsPath(), QSettings::IniFormat);
    EXPECT_EQ(file.value(QStringLiteral("Controllers/Controller_0")).toString(), QStringLiteral("GH1 (127.0.0.2)"));
    EXPECT_FALSE(file.contains(QStringLiteral("Controllers/Controller_1")));
    // The fixture did not put this key in the file, so its presence shows that the end writes
    // settings beyond those it found.
    EXPECT_TRUE(file.contains(QStringLiteral("PC/Dayly file")));
    const QByteArray log = eventLog();
    // The instance number is the process id as eight upper-case hexadecimal digits: process 4660
    // gives "00001234".
    const QByteArray instance = QByteArray::number(static_cast<uint>(::getpid()), 16).toUpper().rightJustified(8, '0');
    EXPECT_TRUE(log.startsWith("\r\nMonday, March 06, 2006 14:30 Vireloom started (instance = " + instance + ")."));
    EXPECT_TRUE(log.endsWith("Vireloom terminated (instance = " + instance + ")."));
}

// A settings file that is there but cannot be read: one box at start and one event-log line say
// so, the program runs on the defaults, and neither a settings dialog's OK, a list change, the
// serial port nor the end writes over the file.
TEST_F(ManagerAppTest, SettingsFileThatCannotBeReadIsToldOnceAndLeftAsItIs)
{
    {
        // The first section header has no closing bracket, which QSettings reports as a format
        // error. The log folder named further down is therefore not taken over either.
        QFile damaged(settingsPath());
        ASSERT_TRUE(damaged.open(QIODevice::WriteOnly | QIODevice::Truncate));
        damaged.write("[Controllers\nController_0=GH1 (127.0.0.2)\n[PC]\nLog%20folder=" + dir.path().toUtf8() + "\n");
    }
    const QByteArray before = readAll(settingsPath());
    // The defaults have no log folder: the lines go to the default one.
    const QString defaultLog = QDir(LogFolder::defaultFolder()).filePath(QStringLiteral("VireloomEvents.log"));
    // A log left by an earlier run would spoil the count of lines at the end of the test.
    QFile::remove(defaultLog);
    MessageBox::setTestMode(true);
    MessageBox::clearShown();
    {
        ManagerApp app(parts());
        ASSERT_TRUE(app.InitInstance({}));
        ASSERT_EQ(MessageBox::shown().size(), 1);
        EXPECT_EQ(MessageBox::shown().front().icon, MessageBox::Icon::Critical);
        EXPECT_TRUE(MessageBox::shown().front().text.startsWith(QStringLiteral("Cannot read the settings file ")));
        EXPECT_EQ(app.settings(), AppSettings());
        EXPECT_FALSE(app.settingsWritable());
        // From here to ExitInstance come the different occasions for writing settings: a dialog's
        // OK, a list change, the serial port, the shut-down and the end. The file must keep its
        // bytes through all of them.
        AppSettings changed = app.settings();
        changed.tasks.logInterval = 5;
        app.applySettings(changed);
        app.SetControllerList(std::vector<std::string>{"GH9 (127.0.0.9)"});
        AppSerialSetupServices(app).StoreSerialPort(3);
        EXPECT_EQ(app.ShutDown(nullptr), 1);
        app.ExitInstance();
    }
    // Still the one box from start-up: the refused writes and the end add no message of their own.
    EXPECT_EQ(MessageBox::shown().size(), 1);
    MessageBox::setTestMode(false);
    EXPECT_EQ(readAll(settingsPath()), before);
    const QByteArray log = readAll(defaultLog);
    EXPECT_EQ(log.count("Cannot read the settings file "), 1);
    EXPECT_TRUE(log.contains("Vireloom terminated"));
}

// The cases show that arguments are split at "-" and "/" and that one whole part must be "a", in
// either case. "/home/a/x" has such a part and selects full mode; "ab" and "aa" do not.
TEST(CommandLine, TokenASelectsFullMode)
{
    struct Case {
        QStringList arguments;
        bool full;
    };
    const std::vector<Case> cases{
        {{QStringLiteral("a")}, true},          {{QStringLiteral("-a")}, true},
        {{QStringLiteral("/A")}, true},         {{QStringLiteral("x"), QStringLiteral("a")}, true},
        {{QStringLiteral("-x-a")}, true},       {{QStringLiteral("/home/a/x")}, true},
        {{QStringLiteral("ab")}, false},        {{QStringLiteral("-b")}, false},
        {{}, false},                            {{QStringLiteral("aa")}, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CommandLine::isFullMode(c.arguments), c.full) << c.arguments.join(QLatin1Char(' ')).toStdString();
}

TEST_F(ManagerAppTest, SecondCopyShowsTheRunningOneOrStartsOrEnds)
{
    // This copy holds the instance name for the whole test, so each later copy finds it and has to
    // ask.
    ManagerApp first(parts());
    ASSERT_TRUE(first.InitInstance({}));
    int shows = 0;
    QObject::connect(&first, &ManagerApp::showRemoteIoRequested, &first, [&] { ++shows; });
    const QByteArray settingsBefore = readAll(settingsPath());

    struct Case {
        int answer;
        bool runs;
        int showsAfter;
    };
    // showsAfter is a running total over the loop. "Current" raises it to 1, and the answers after
    // it must leave it there; 0, which is none of the buttons, ends the copy just as Cancel does.
    for (const Case c : {Case{DlgInstance::Current, false, 1}, Case{DlgInstance::Cancel, false, 1},
                         Case{0, false, 1}, Case{DlgInstance::New, true, 1}}) {
        int asked = 0;
        ManagerApp second(parts(nullptr, [&] {
            ++asked;
            return c.answer;
        }));
        bool ran = false;
        second.run({}, [&](ManagerApp&) {
            ran = true;
            return 0;
        });
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(ran, c.runs) << "answer " << c.answer;
        // The request passes from the second copy to the first and arrives through a signal, so
        // the count is waited for and not read at once.
        EXPECT_TRUE(waitUntil([&] { return shows == c.showsAfter; }, 2000)) << "answer " << c.answer;
        if (!c.runs) {
            EXPECT_EQ(readAll(settingsPath()), settingsBefore) << "a copy that ends at the prompt writes nothing";
        }
    }
    EXPECT_EQ(eventLog().count("Vireloom started"), 2) << "the first copy and the \"New\" one";
    first.ExitInstance();
}

TEST_F(ManagerAppTest, SocketLeftByACrashedCopyIsRemoved)
{
    const QByteArray socketPath = QFile::encodeName(instanceName());
    // bind() creates the socket file and close() does not remove it, which is the state a crashed
    // copy leaves behind.
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The structure was zeroed above, which supplies the zero that ends the path.
    std::memcpy(address.sun_path, socketPath.constData(), static_cast<size_t>(socketPath.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(fd); // the file stays, nobody listens
    ASSERT_TRUE(QFile::exists(instanceName()));

    ManagerApp app(parts());
    ASSERT_TRUE(app.InitInstance({}));
    EXPECT_EQ(prompts, 0);
    // A new SingleInstance on the same name now finds a running copy, so the dead file has been
    // replaced by a socket that answers.
    EXPECT_TRUE(SingleInstance(instanceName()).otherInstanceRunning());
    app.ExitInstance();
}

TEST_F(ManagerAppTest, ShutDownAsksFirstWhenAPcTaskIsOn)
{
    // Turns a PC task on. It has to be in the file before InitInstance reads the settings.
    QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("PC/e-Mail"), 1);
    ManagerApp app(parts());
    ASSERT_TRUE(app.InitInstance({}));
    answerYes = false;
    // A declined shut-down returns 0 and changes nothing, so the second call can ask again and go
    // through.
    EXPECT_EQ(app.ShutDown(nullptr), 0);
    EXPECT_FALSE(app.AllThreadsStopped()) << "declined: the threads go on";
    answerYes = true;
    EXPECT_EQ(app.ShutDown(nullptr), 1);
    EXPECT_EQ(questions, 2);
    EXPECT_TRUE(app.AllThreadsStopped());
    app.ExitInstance();
}

TEST_F(ManagerAppTest, ShutDownWithAThreadStuckInASilentExchangeStillWritesTheSettings)
{
    // Declared outside the block so that it outlives the application, whose poll thread is still
    // inside it when ShutDown returns.
    StuckNetwork stuck;
    {
        ManagerApp app(parts(&stuck));
        ASSERT_TRUE(app.InitInstance({}));
        app.setRemoteIoShown(true);
        app.raisePollNow();
        // Waits until the poll thread is really inside the exchange; otherwise ShutDown could stop
        // it before it gets stuck.
        ASSERT_TRUE(waitUntil([&] { return stuck.entered.load(); }));
        app.SetControllerList(std::vector<std::string>{});
        // ShutDown returns 1 although a thread is left. It gives up after its twelve steps, 3
        // seconds at the fixture's 250 ms, and the settings and the closing log line are still
        // written.
        EXPECT_EQ(app.ShutDown(nullptr), 1);
        EXPECT_TRUE(app.threadsLeftRunning());
        app.ExitInstance();
        EXPECT_TRUE(eventLog().contains("Threads still running at shut-down: poll."));
        EXPECT_TRUE(eventLog().endsWith(")."));
        QSettings file(settingsPath(), QSettings::IniFormat);
        EXPECT_FALSE(file.contains(QStringLiteral("Controllers/Controller_0")));
        stuck.release(); // the process would end here; the test lets the thread finish instead
    }
}

TEST_F(ManagerAppTest, TerminationSignalEndsTheRunInOrder)
{
    ManagerApp app(parts());
    bool ran = false;
    app.run({}, [&](ManagerApp&) {
        ran = true;
        // A timer of 0 fires once exec() has started its event loop, so the signal arrives while
        // the program is running and has a loop to end.
        QTimer::singleShot(0, &app, [] { ::raise(SIGTERM); });
        return QCoreApplication::exec();
    });
    EXPECT_TRUE(ran);
    EXPECT_TRUE(app.AllThreadsStopped() || waitUntil([&] { return app.AllThreadsStopped(); }));
    EXPECT_TRUE(eventLog().contains("Vireloom terminated"));
    EXPECT_FALSE(eventLog().contains("Threads still running")) << "the end still waits for the threads";
    // This key was not in the fixture's file, so the settings were written on the way out after
    // the signal too.
    EXPECT_TRUE(QSettings(settingsPath(), QSettings::IniFormat).contains(QStringLiteral("FTP/community")));
}

TEST_F(ManagerAppTest, CoreNoticesFromAWorkerThreadReachTheEventLog)
{
    ManagerApp app(parts());
    ASSERT_TRUE(app.InitInstance({}));
    std::thread worker([] { UserNotices::failure(QStringLiteral("pc-address"), {NoticeIcon::Stop, QStringLiteral("Vireloom - Error"), QStringLiteral("Cannot get the IP address of this PC.")}); });
    worker.join();
    // The log is read straight after the join, with no event loop run in between, so the line must
    // already be in the file by then.
    EXPECT_TRUE(eventLog().endsWith("Cannot get the IP address of this PC."));
    app.ExitInstance();
}

TEST_F(ManagerAppTest, EventLogPathAsksForAFolderOnlyWhenNoneIsSet)
{
    MessageBox::setTestMode(true);
    QWidget parent;
    {
        ManagerApp app(parts());
        ASSERT_TRUE(app.InitInstance({}));
        QString path;
        EXPECT_EQ(app.EventLogPath(path, &parent), 1);
        EXPECT_EQ(path, dir.filePath(QStringLiteral("VireloomEvents.log")));
        app.ExitInstance();
    }
    // The first application has to end before this line, because its end writes the settings and
    // would put the old folder back.
    QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("PC/Log folder"), QString());
    ManagerApp app(parts());
    ASSERT_TRUE(app.InitInstance({}));
    MessageBox::clearShown();
    MessageBox::setNextAnswer(QMessageBox::No);
    QString path;
    EXPECT_EQ(app.EventLogPath(path, &parent), 0);
    ASSERT_EQ(MessageBox::shown().size(), 1);
    EXPECT_EQ(MessageBox::shown().front().text,
              QStringLiteral("The log directory is not specified.\r\n\r\nWould you like to select it now?"));
    // With no parent window the call falls back to the default folder and succeeds, where the "No"
    // above made it return 0.
    EXPECT_EQ(app.EventLogPath(path, nullptr), 1) << "without a parent nothing is asked";
    EXPECT_TRUE(path.endsWith(QStringLiteral("Vireloom/Vireloom/VireloomEvents.log")));
    app.ExitInstance();
    MessageBox::setTestMode(false);
}

TEST_F(ManagerAppTest, ControllerListChangedOnAWorkerThreadIsWrittenFromTheUserInterface)
{
    ManagerApp app(parts());
    ASSERT_TRUE(app.InitInstance({}));
    std::thread worker([&app] { app.SetControllerList(std::vector<std::string>{"GH9 (127.0.0.9)"}); });
    worker.join();
    // The worker changes the list in memory, and the file follows from the user interface's
    // thread, so the test waits for the entry instead of reading it once.
    EXPECT_TRUE(waitUntil([&] {
        return QSettings(settingsPath(), QSettings::IniFormat).value(QStringLiteral("Controllers/Controller_0")).toString()
               == QStringLiteral("GH9 (127.0.0.9)");
    }));
    EXPECT_EQ(app.ControllerList(), std::vector<std::string>{"GH9 (127.0.0.9)"});
    app.ExitInstance();
}

// One alarm among the controllers is enough to head the whole text with "*** ALARM ***", while
// each controller's own line keeps its own mark. The application is not started here, as the text
// comes from the network's records.
TEST_F(ManagerAppTest, StatusTextOfTheEmailsMarksAnAlarm)
{
    network.setControllers({test::sampleController(QStringLiteral("GH1"), QStringLiteral("10.0.0.5"), 0),
                            test::sampleController(QStringLiteral("GH2"), QStringLiteral("10.0.0.6"), 1)});
    ManagerApp app(parts());
    QString text;
    app.GetStatusText(text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("*** ALARM ***\r\n(no alarm) Monday, March 06, 2006 14:30, GH1")));
    EXPECT_TRUE(text.contains(QStringLiteral("* ALARM * Monday, March 06, 2006 14:30, GH2")));
}

TEST_F(ManagerAppTest, StatusLinesComeFromTheRealRecords)
{
    ManagerApp::Parts real = parts();
    // With no network given, ManagerApp makes its own, so the records come from the three entries
    // in the settings file.
    real.network = nullptr; // the program's own network manager
    ManagerApp app(real);
    ASSERT_TRUE(app.InitInstance({}));
    app.controllers().LoadFromList();
    EXPECT_EQ(app.controllers().count(), 3);
    QString text;
    app.GetStatusText(text);
    EXPECT_EQ(text, QStringLiteral("(no alarm) Monday, March 06, 2006 14:30, GH1, 127.0.0.2, (0)\n\n"
                                   "(no alarm) Monday, March 06, 2006 14:30, GH2, 127.0.0.3, (0)\n\n"
                                   "(no alarm) Monday, March 06, 2006 14:30, GH3, 127.0.0.4, (0)\n\n"));
    app.ExitInstance();
}

// A controller that takes every request and never answers: the poll sits in its waits, and the
// shut-down's stop reaches into them, so every thread ends within the first steps.
TEST_F(ManagerAppTest, ShutDownEndsThePollWithinItsBoundDespiteASilentController)
{
    // Port 0 lets the system choose a free port, which then goes into the controller's entry. The
    // test does not read from the socket, so requests arrive and stay unanswered.
    QUdpSocket silent;
    ASSERT_TRUE(silent.bind(QHostAddress::LocalHost, 0));
    const QString entry = QStringLiteral("Silent (127.0.0.1:%1)").arg(silent.localPort());
    {
        QSettings file(settingsPath(), QSettings::IniFormat);
        // Removes the whole group, or the fixture's second and third controllers would be loaded
        // beside the silent one.
        file.remove(QStringLiteral("Controllers"));
        file.setValue(QStringLiteral("Controllers/Controller_0"), entry);
    }
    ManagerApp::Parts real = parts();
    real.network = nullptr;
    real.shutdownStep = 50ms; // twelve steps: far less than one silent exchange's wait
    ManagerApp app(real);
    ASSERT_TRUE(app.InitInstance({}));
    app.controllers().LoadFromList();
    ASSERT_EQ(app.controllers().count(), 1);
    app.setRemoteIoShown(true);
    app.raisePollNow();
    // A waiting datagram proves that the poll has sent its request and is now in the wait that the
    // stop must interrupt.
    ASSERT_TRUE(waitUntil([&] { return silent.hasPendingDatagrams(); }));

    const auto asked = std::chrono::steady_clock::now();
    EXPECT_EQ(app.ShutDown(nullptr), 1);
    // Twelve steps of 50 ms make 600 ms, the longest the shut-down may take; staying below it
    // shows that the threads ended before the steps ran out.
    EXPECT_LT(std::chrono::steady_clock::now() - asked, 600ms);
    EXPECT_TRUE(app.AllThreadsStopped());
    EXPECT_FALSE(app.threadsLeftRunning());
    app.ExitInstance();
    EXPECT_FALSE(eventLog().contains("Threads still running"));
    EXPECT_EQ(QSettings(settingsPath(), QSettings::IniFormat).value(QStringLiteral("Controllers/Controller_0")).toString(),
              entry);
}

TEST(DlgInstance, ButtonsGiveTheirResults)
{
    ensureApplication();
    for (const auto& [caption, result] : std::vector<std::pair<QString, int>>{
             {QStringLiteral("Current"), 1}, {QStringLiteral("New"), 6}, {QStringLiteral("Cancel"), 2}}) {
        DlgInstance dialog;
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vireloom"));
        // The click is queued before exec() blocks, and the dialog's own event loop delivers it.
        // The caption is copied by name because C++17 does not let a lambda capture a structured
        // binding directly.
        QTimer::singleShot(0, &dialog, [&dialog, caption = caption] {
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == caption)
                    button->click();
            }
        });
        EXPECT_EQ(dialog.exec(), result) << caption.toStdString();
    }
}

// The shut-down counts twelve steps but the display ends at ten: step 4 shows as 4, and step 11 is
// held at 10.
TEST(DlgShutdown, ProgressRunsToTenAndTheLastStepShowsFull)
{
    ensureApplication();
    DlgShutdown dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Vireloom Shutdown..."));
    dialog.setStep(4);
    EXPECT_EQ(dialog.shownStep(), 4);
    dialog.setStep(11);
    EXPECT_EQ(dialog.shownStep(), 10);
}

} // namespace
} // namespace vireloom
