// The PC-task windows bound to the real application: the dialogs' settings through the settings
// file and the secret store, "E-mail now" reaching the e-mail thread, the reports window's
// data-log name leaving the data logger's file alone, and its system report of a simulated
// controller listing the program the controller runs.
#include "apppctaskcontrol.h"
#include "appreportsservices.h"
#include "managerapp.h"
#include "network.h"
#include "pcsettings/dlgemailoptions.h"
#include "quickprogramparts.h"
#include "scriptedprompts.h"
#include "shelltestsupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QSettings>
#include <QTest>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

// Runs a ManagerApp on test parts and looks at it through the adapters that its windows use. Each
// test builds an app from parts(), calls InitInstance(), works through an adapter and ends with
// ExitInstance(). The settings file, the secret store and the fakes belong to the test object and
// so outlast each app. That lets a second app read what the first one saved, but it also means
// that a test must take back settings that the next should not see.
class TestAppBindings : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    MemorySecretStore secrets;
    FakeClock clock{utc(2006, 3, 6, 14, 30)};
    FakeNetwork network;
    FakePcTasks tasks;

    QString settingsPath() const { return dir.filePath(QStringLiteral("Vireloom.conf")); }

    // The fakes are handed over by address, so every app made from these parts works on the same
    // ones, and this object must outlive the app.
    ManagerApp::Parts parts()
    {
        ManagerApp::Parts p = test::QuickProgramParts(settingsPath(), dir.path(), &secrets);
        p.clock = &clock;
        p.network = &network;
        p.tasks = &tasks;
        p.instancePrompt = [] { return 2; };
        p.threadPass = 10ms;
        p.shutdownStep = 5ms;
        return p;
    }

private slots:
    void initTestCase()
    {
        // The temporary QSettings writes its value to the file when it is destroyed at the end of
        // the statement, before any test starts an app.
        QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("PC/Log folder"), dir.path());
    }

    void settingsRoundTripThroughTheFileAndTheSecretStore()
    {
        // Declared outside the block because it also serves as the expected value for the second
        // app.
        PcTaskSettings chosen;
        {
            ManagerApp app(parts());
            QVERIFY(app.InitInstance({}));
            AppPcTaskControl control(app);
            chosen = control.pcTaskSettings();
            // Nothing has been stored for the mail program yet, so this is the default.
            QCOMPARE(chosen.mail.mailProgram, QStringLiteral("/usr/sbin/sendmail"));
            chosen.dataLog = true;
            chosen.logInterval = 15;
            chosen.fileFormat = 2;
            chosen.fileHour = 6;
            chosen.periodicWeb = true;
            chosen.webPeriod = 4;
            // The value holds a line break and angle brackets, which must come back from the
            // settings file unchanged.
            chosen.mail.mailingList = QStringLiteral("Plant Manager <pm@x.example>\nb@x.example");
            chosen.mail.server = QStringLiteral("127.0.0.1:2525");
            chosen.mail.useMailProgram = true;
            chosen.mail.mailProgram = QStringLiteral("/usr/bin/msmtp");
            chosen.web.publishRemote = true;
            chosen.web.server = QStringLiteral("127.0.0.1:2121");
            chosen.web.user = QStringLiteral("writer");
            chosen.web.password = QStringLiteral("s3cret-pw");
            chosen.web.remotePath = QStringLiteral("/htdocs/status.htm");
            control.setPcTaskSettings(chosen);

            // A dialog's OK goes the same way.
            DlgEmailOptions dialog(control);
            dialog.show();
            auto* sender = dialog.findChild<QLineEdit*>(QStringLiteral("senderEdit"));
            // Waits until the dialog shows the stored program before the sender is typed, so a
            // late fill cannot overwrite it. It also shows that the dialog starts from the
            // settings just saved.
            QTRY_COMPARE(dialog.findChild<QLineEdit*>(QStringLiteral("mailProgramEdit"))->text(), QStringLiteral("/usr/bin/msmtp"));
            sender->setText(QStringLiteral("pc@greenhouse.example"));
            dialog.accept();
            // The dialog changed the app's settings, not this copy, so the expected value is
            // brought into line by hand.
            chosen.mail.sender = QStringLiteral("pc@greenhouse.example");
            app.ExitInstance();
        }
        const QByteArray file = readAll(settingsPath());
        // The password must go to the secret store alone, so the raw bytes of the file are
        // searched for it.
        QVERIFY(!file.contains("s3cret-pw"));
        // QSettings writes the space in an INI key as %20, so the key "Mail program" has to be
        // searched for in that form.
        QVERIFY2(file.contains("Mail%20program=/usr/bin/msmtp"), file.constData());

        // A new app shares only the file, the secret store and the fakes with the first, so values
        // still held in the first app's memory cannot make the checks below pass.
        ManagerApp again(parts());
        QVERIFY(again.InitInstance({}));
        const PcTaskSettings read = AppPcTaskControl(again).pcTaskSettings();
        QCOMPARE(read.dataLog, chosen.dataLog);
        QCOMPARE(read.logInterval, 15);
        QCOMPARE(read.fileFormat, 2);
        QCOMPARE(read.fileHour, 6);
        QCOMPARE(read.webPeriod, 4);
        QCOMPARE(read.mail.mailingList, chosen.mail.mailingList);
        QCOMPARE(read.mail.sender, chosen.mail.sender);
        QCOMPARE(read.mail.mailProgram, chosen.mail.mailProgram);
        QCOMPARE(read.mail.useMailProgram, true);
        QCOMPARE(read.web.password, QStringLiteral("s3cret-pw"));
        QCOMPARE(read.web.remotePath, chosen.web.remotePath);
        again.ExitInstance();
    }

    void emailNowReachesTheEmailThread()
    {
        ManagerApp app(parts());
        QVERIFY(app.InitInstance({}));
        AppPcTaskControl control(app);
        // Counted before the request and compared for growth, so an attempt made earlier by the
        // running app does not count as the answer.
        const int before = tasks.mailAttempts.load();
        QString error;
        QCOMPARE(control.requestEmailNow(error), 1);
        // The attempt happens on the e-mail thread, after the request has returned, so the check
        // is repeated until it holds or times out.
        QTRY_VERIFY(tasks.mailAttempts.load() > before);
        app.ExitInstance();
    }

    void theDataLogTabNeverMovesTheLoggersFile()
    {
        ManagerApp app(parts());
        QVERIFY(app.InitInstance({}));
        ScriptedPrompts prompts;
        AppReportsServices services(app, prompts);
        // Noted before the service is asked for today's name, so the later comparison shows that
        // asking did not switch the logger to another file.
        const QString inUse = app.currentDataLogFile();
        QCOMPARE(services.todaysDataLogFileName(), app.GetDataLogFileName());
        QCOMPARE(app.currentDataLogFile(), inUse);
        QVERIFY(services.pcAddressText().startsWith(QStringLiteral("This PC : 127.0.0.1")));
        QString path;
        QVERIFY(services.eventLogPath(nullptr, path));
        QString appPath;
        QCOMPARE(app.EventLogPath(appPath, nullptr), 1);
        // The service and the app are asked separately and must name the same event log.
        QCOMPARE(path, appPath);
        app.ExitInstance();
    }

    void theSystemReportListsTheProgramTheControllerRuns()
    {
        sim::NetworkDescription description;
        sim::ControllerDescription house;
        house.name = QStringLiteral("North").toStdString();
        // The source is written with if and else on one line. The report must lay it out anew, so
        // a plain copy of the source would not pass.
        house.programSource = "output Fan;\nvar on = 1;\nif (on) Fan = 1; else Fan = 0;\n";
        description.controllers = {house};
        sim::Network simulated(description);
        std::string error;
        // Started before its address is read, because the controller entry below is built from
        // that address.
        QVERIFY2(simulated.start(error), error.c_str());
        const QString entry = QStringLiteral("North (%1)").arg(QString::fromStdString(simulated.controllerAddress(0)));
        // Must be in the file before the app starts, as that is where the app gets its controllers
        // from.
        QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("Controllers/Controller_0"), entry);
        {
            ManagerApp app(parts());
            QVERIFY(app.InitInstance({}));
            ScriptedPrompts prompts;
            AppReportsServices services(app, prompts);
            const QString report = dir.filePath(QStringLiteral("report.txt"));
            services.generateReport(nullptr, report);
            QFile file(report);
            // Opened without the Text flag, so "\r\n" reaches the comparison unchanged on every
            // platform.
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray text = file.readAll();
            // The one-line if becomes a braced block with four spaces of indent, a blank line
            // follows the declarations, and each line ends in "\r\n". The headings on both sides
            // are matched too, so nothing extra can stand around the program.
            QVERIFY2(text.contains("\r\nController Program :\r\noutput Fan;\r\nvar on = 1;\r\n\r\nif (on) {\r\n"
                                   "    Fan = 1;\r\n} else {\r\n    Fan = 0;\r\n}\r\n\r\nLogged variables   :"),
                     text.constData());
            app.ExitInstance();
        }
        // The simulated controller ends with this function, so its entry is removed from the
        // shared file; otherwise a later app would look for a controller that is gone.
        QSettings(settingsPath(), QSettings::IniFormat).remove(QStringLiteral("Controllers"));
    }
};

QTEST_MAIN(TestAppBindings)
#include "test_app_bindings.moc"
