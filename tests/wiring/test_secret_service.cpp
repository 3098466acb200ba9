// The FTP password in a real Secret Service: Debian's gnome-keyring in a D-Bus session of the
// test's own, unlocked with a password of the test, in folders of its own. The program keeps the
// password there, finds it again after a restart, and writes it to no file.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include "core/settings/appsettings.h"
#include "managerapp.h"
#include "quickprogramparts.h"

using namespace vireloom;

namespace {

// Bound in milliseconds for a single wait on a child process. start() makes several such waits one
// after another, so a peer that hangs can hold the test up for longer than ten seconds.
constexpr int PeerStartMs = 10000;
// Searched for as raw bytes in the settings file and the event log. It is plain ASCII without
// characters that an INI file would escape, so a leaked copy would be found as it stands.
const QString Password = QStringLiteral("Gl4sshouse-FTP");

// A session bus and a Secret Service on it, started by the test and stopped by it.
class SecretServicePeer {
public:
    // Covers the case that the object goes away while its processes still run. A second stop after
    // cleanupTestCase does nothing.
    ~SecretServicePeer() { stop(); }

    /// \brief Starts both; an empty text when they run, else what went wrong.
    QString start(const QString& folder)
    {
        const QString home = QDir(folder).filePath(QStringLiteral("home"));
        const QString runtime = QDir(folder).filePath(QStringLiteral("runtime"));
        QDir().mkpath(home);
        QDir().mkpath(runtime);
        // The XDG rules want the runtime folder open to its owner alone (mode 0700). This has to
        // be done before the daemons start, as the bus puts its socket in there.
        QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        // A copy: the changed folders reach the child processes, while the test process keeps its
        // own HOME. PATH and the rest are inherited.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), home);
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        environment.insert(QStringLiteral("XDG_DATA_HOME"), QDir(home).filePath(QStringLiteral(".local/share")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QDir(home).filePath(QStringLiteral(".config")));

        const QString busDaemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (busDaemon.isEmpty() || keyring.isEmpty())
            return QStringLiteral("dbus-daemon or gnome-keyring-daemon is not installed (scripts/setup installs them)");

        m_bus.setProcessEnvironment(environment);
        // --nofork keeps the daemon the direct child of this QProcess, so that stop() reaches it.
        // --print-address=1 makes it write its address to standard output.
        m_bus.start(busDaemon, {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address=1"),
                                QStringLiteral("--address=unix:path=%1/bus").arg(runtime)});
        // The printed address is the sign that the bus is up; a started process alone would not
        // prove that.
        if (!m_bus.waitForStarted(PeerStartMs) || !m_bus.waitForReadyRead(PeerStartMs))
            return QStringLiteral("the session bus did not start: %1").arg(QString::fromLocal8Bit(m_bus.readAllStandardError()));
        m_address = QString::fromLatin1(m_bus.readLine().trimmed());
        // Possible only now, since the address comes from the running bus. Both the keyring daemon
        // and the dbus-send calls of serviceOnBus need it to find this bus and not the desktop's.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);

        // The password on its input creates and unlocks the login keyring without a prompt.
        m_keyring.setProcessEnvironment(environment);
        // --foreground keeps this daemon a direct child too, for the same reason as --nofork
        // above.
        m_keyring.start(keyring, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                  QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(PeerStartMs))
            return QStringLiteral("gnome-keyring-daemon did not start");
        m_keyring.write("keyring-of-the-test");
        // The end of input ends the password; without it the daemon would go on waiting for more.
        m_keyring.closeWriteChannel();
        // The daemon takes its name on the bus some time after it has started, so the bus is asked
        // again and again. qWaitFor handles events between the tries, which also lets QProcess
        // pass the password on.
        if (!QTest::qWaitFor([&] { return serviceOnBus(environment); }, PeerStartMs))
            return QStringLiteral("the Secret Service did not appear on the bus: %1")
                .arg(QString::fromLocal8Bit(m_keyring.readAllStandardError()));
        return {};
    }

    QString address() const { return m_address; }

    void stop()
    {
        // The keyring goes first because it is a client of the bus. Each process is asked to end,
        // and is killed if it has not done so within the limit.
        for (QProcess* process : {&m_keyring, &m_bus}) {
            if (process->state() == QProcess::NotRunning)
                continue;
            process->terminate();
            if (!process->waitForFinished(PeerStartMs))
                process->kill();
            // Collects a process that had to be killed; for one that has already finished it
            // returns at once.
            process->waitForFinished(PeerStartMs);
        }
    }

private:
    // Puts the question to the bus daemon itself. NameHasOwner only reports whether the name is
    // taken and does not make the bus start a service for it.
    static bool serviceOnBus(const QProcessEnvironment& environment)
    {
        QProcess ask;
        ask.setProcessEnvironment(environment);
        ask.start(QStringLiteral("dbus-send"),
                  {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--dest=org.freedesktop.DBus"),
                   QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus.NameHasOwner"),
                   QStringLiteral("string:org.freedesktop.secrets")});
        // A dbus-send that cannot run or does not end in time counts as "not there yet", and the
        // caller tries again until its own limit.
        return ask.waitForFinished(PeerStartMs) && ask.readAllStandardOutput().contains("boolean true");
    }

    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
};

// A file that cannot be opened gives an empty array, in which a forbidden text is never found. The
// test therefore first looks for a text that must be in the settings file.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// One peer serves the whole run: initTestCase starts it and points the process at its bus, then
// the test runs the program twice on the same settings file. Between the two runs the password can
// survive only outside the first ManagerApp.
class TestSecretService : public QObject {
    Q_OBJECT

private:
    // Declared before the peer and so destroyed after it: the daemons have stopped before their
    // folders are removed.
    QTemporaryDir m_folder;
    SecretServicePeer m_peer;

    QString settingsPath() const { return m_folder.filePath(QStringLiteral("Vireloom.conf")); }

    // The program as it starts: every part the real one, the secret store the desktop's.
    ManagerApp::Parts parts() const
    {
        // Each call makes new parts on the same settings path, so two program runs share nothing
        // from here but the files and the service.
        return test::QuickProgramParts(settingsPath(), m_folder.path(), nullptr);
    }

private slots:
    void initTestCase()
    {
        // A failure here makes Qt Test skip the test functions, so they never run against the
        // desktop's own bus.
        const QString failure = m_peer.start(m_folder.path());
        if (!failure.isEmpty())
            QFAIL(qPrintable(QStringLiteral("no Secret Service to test against: ") + failure));
        // Before the first connection: the program's secret store finds the test's bus.
        qputenv("DBUS_SESSION_BUS_ADDRESS", m_peer.address().toLocal8Bit());
        // The temporary object writes the file when it is destroyed at the end of this statement.
        // The log folder set here is where the test later reads the event log.
        QSettings(settingsPath(), QSettings::IniFormat).setValue(QStringLiteral("PC/Log folder"), m_folder.path());
    }

    void cleanupTestCase() { m_peer.stop(); }

    void ftpPasswordLivesInTheSecretServiceAcrossARestart()
    {
        {
            // The inner block destroys this first application before anything is checked, so the
            // second one cannot get the password from its memory.
            ManagerApp app(parts());
            QVERIFY(app.InitInstance({}));
            // A changed copy has no effect until applySettings gets it. The user name is the
            // harmless neighbour of the password: it must turn up in the file, the password must
            // not.
            AppSettings settings = app.settings();
            settings.tasks.web.password = Password;
            settings.tasks.web.user = QStringLiteral("grower");
            app.applySettings(settings);
            app.ExitInstance();
        }
        const QByteArray file = readAll(settingsPath());
        QVERIFY2(file.contains("grower"), file.constData()); // the settings were written
        QVERIFY2(!file.contains(Password.toUtf8()), file.constData());
        // A missing key reads as an empty text as well, so this holds whether the key is left out
        // or written empty.
        QCOMPARE(QSettings(settingsPath(), QSettings::IniFormat).value(QStringLiteral("FTP/community")).toString(),
                 QString());
        const QByteArray events = readAll(m_folder.filePath(QStringLiteral("VireloomEvents.log")));
        QVERIFY2(!events.contains("No secret store is running"), events.constData());
        QVERIFY(!events.contains(Password.toUtf8()));

        ManagerApp restarted(parts());
        QVERIFY(restarted.InitInstance({}));
        // The password is in none of the checked files, so this value has to come from the secret
        // store.
        QCOMPARE(restarted.settings().tasks.web.password, Password);
        restarted.ExitInstance();
    }
};

int main(int argc, char* argv[])
{
    QApplication application(argc, argv);
    // Otherwise Qt could end an event loop as soon as a test closes its last visible window.
    QApplication::setQuitOnLastWindowClosed(false);
    TestSecretService test;
    return QTest::qExec(&test, argc, argv);
}
#include "test_secret_service.moc"
