// The serial set-up in the program's own composition: the real application object with its
// records, settings file and event log, the window built and run modally as the setup wizard runs
// it, a simulated controller whose serial board and UDP side share one settings block. A new name
// and new passwords written over the cable are what the controller then answers over UDP, and the
// program's access check asks for the new passwords through its password dialog.

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "access/dlgpassword.h"
#include "core/panel/controllerdirectory.h"
#include "core/records/moorwarden.h"
#include "core/serial/neighbourcache.h"
#include "core/settings/secretstore.h"
#include "managerapp.h"
#include "modalanswer.h"
#include "appserialsetupservices.h"
#include "quickprogramparts.h"
#include "serial/dlgsetupcontroller.h"
#include "simulatedboards.h"
#include "widgets/ipaddressedit.h"
#include "widgets/messagebox.h"

using namespace vireloom;

namespace {

constexpr int WaitMs = 10000;

class NoSecrets : public SecretStore {
public:
    ReadResult readSecret(const QString&) override { return {Status::NotFound, {}}; }
    bool writeSecret(const QString&, const QString&) override { return true; }
};

// Never the machine's own table: records what it was asked, and fails as without rights.
class RefusingNeighbourCache : public NeighbourCache {
public:
    bool Forget(uint32_t address, QString& failure) override
    {
        asked.push_back(address);
        failure = QStringLiteral("Operation not permitted");
        return false;
    }
    std::vector<uint32_t> asked;
};

// Answers the next access-check dialog with the write and log/program passwords.
void answerAccessCheck(const QString& write, const QString& logProgram, int& asked)
{
    test::whenModal<DlgPassword>([write, logProgram, &asked](DlgPassword& dialog) {
        ++asked;
        dialog.findChild<QLineEdit*>(QStringLiteral("writePasswordEdit"))->setText(write);
        dialog.findChild<QLineEdit*>(QStringLiteral("logProgramPasswordEdit"))->setText(logProgram);
        dialog.accept();
    });
}

// The user's road through the set-up window once it has read the board: a new name, address and
// passwords, Write, then Close.
void setUpTheBoard(DlgSetupController& dialog)
{
    dialog.findChild<QLineEdit*>(QStringLiteral("nameEdit"))->setText(QStringLiteral("North-2"));
    dialog.findChild<IpAddressEdit*>(QStringLiteral("ipAddressEdit"))->setText(QStringLiteral("127.0.0.77"));
    test::whenModal<DlgPassword>([](DlgPassword& passwords) {
        passwords.findChild<QLineEdit*>(QStringLiteral("readPasswordEdit"))->setText(QStringLiteral("look"));
        passwords.findChild<QLineEdit*>(QStringLiteral("writePasswordEdit"))->setText(QStringLiteral("tend"));
        passwords.findChild<QLineEdit*>(QStringLiteral("logProgramPasswordEdit"))->setText(QStringLiteral("Crop_24"));
        passwords.accept();
    });
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("setPasswordButton")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("writeButton")), Qt::LeftButton);
    QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("closeButton")), Qt::LeftButton);
}

} // namespace

class TestSerialSetupOnApplication : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { MessageBox::setTestMode(true); }

    void serialWriteThenTheUdpAccessCheckAsksForTheNewPasswords()
    {
        test::SimulatedBoards boards(test::BoardBench(1, {"grow", "water", "harvest"}), {{2, 0}});
        QTemporaryDir folder;
        const QString settingsPath = folder.filePath(QStringLiteral("Vireloom.conf"));
        const QString entry = QStringLiteral("Bench1 (%1)").arg(QString::fromStdString(boards.network().controllerAddress(0)));
        {
            QSettings settings(settingsPath, QSettings::IniFormat);
            settings.setValue(QStringLiteral("PC/Log folder"), folder.path());
            settings.setValue(QStringLiteral("Controllers/Controller_0"), entry);
            settings.setValue(QStringLiteral("configuration/serial port"), 2);
        }
        NoSecrets secrets;
        ManagerApp::Parts parts = test::QuickProgramParts(settingsPath, folder.path(), &secrets);
        parts.instanceName = QStringLiteral("vireloom-serial-test-%1").arg(QCoreApplication::applicationPid());
        ManagerApp app(parts);
        RefusingNeighbourCache neighbours;

        const int result = app.run({QStringLiteral("a")}, [&](ManagerApp& running) {
            running.controllers().LoadFromList();
            // The password dialog of the access check is the one the application installed.
            Moorwarden& records = running.network();
            Controller& record = records.GetController(0);
            int asked = 0;
            answerAccessCheck(QStringLiteral("water"), QStringLiteral("harvest"), asked);
            [&] { QCOMPARE(record.CheckAccess(6), 1); }();
            [&] { QCOMPARE(record.CheckAccess(6), 1); }(); // open now: no dialog
            [&] { QCOMPARE(asked, 1); }();

            // As the setup wizard runs it: the application's services, the window run modally.
            AppSerialSetupServices services(running, &neighbours);
            DlgSetupController dialog(services);
            connect(&dialog, &DlgSetupController::openingFinished, &dialog,
                    [&dialog] { QTimer::singleShot(0, &dialog, [&dialog] { setUpTheBoard(dialog); }); });
            const int ended = dialog.exec();
            [&] { QCOMPARE(ended, int(QDialog::Accepted)); }();

            // The old passwords open nothing any more; the new ones do, read anew over UDP.
            answerAccessCheck(QStringLiteral("water"), QStringLiteral("harvest"), asked);
            [&] { QCOMPARE(record.CheckAccess(6), 0); }();
            answerAccessCheck(QStringLiteral("tend"), QStringLiteral("Crop_24"), asked);
            [&] { QCOMPARE(record.CheckAccess(6), 1); }();
            [&] { QCOMPARE(asked, 3); }();
            std::string name, version;
            uint32_t hid = 0;
            [&] { QVERIFY(record.RequestIdentity(name, hid, version, false) > 0); }();
            [&] { QCOMPARE(name, std::string("North-2")); }();
            return 0;
        });
        QCOMPARE(result, 0);
        QCOMPARE(neighbours.asked, std::vector<uint32_t>{0x7F000002u});
        QFile log(folder.filePath(QStringLiteral("VireloomEvents.log")));
        QVERIFY(log.open(QIODevice::ReadOnly));
        const QByteArray events = log.readAll();
        QVERIFY2(events.contains("The PC's address cache entry of 127.0.0.2 was not removed: Operation not permitted"),
                 events.constData());
        QVERIFY(!events.contains("Crop_24") && !events.contains("harvest"));
        // The port in use stays stored across the application's own write of its settings.
        QCOMPARE(QSettings(settingsPath, QSettings::IniFormat).value(QStringLiteral("configuration/serial port")).toInt(),
                 2);
    }
};

QTEST_MAIN(TestSerialSetupOnApplication)
#include "test_serial_setup_on_application.moc"
