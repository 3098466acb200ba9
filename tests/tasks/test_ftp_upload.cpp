// The FTP upload against pyftpdlib on loopback: the stored file, the commands that arrived, and
// every failure the server can give.
#include "core/tasks/ftpupload.h"
#include "peerprocess.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTcpServer>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <thread>

using namespace vireloom;
using namespace vireloom::test;
using namespace std::chrono_literals;

namespace {

// Gives each test its own temporary folder and its own server process, so files and logged
// commands never carry over. Tests upload through the shared client, then look at the server's
// folder and command log.
class FtpUploadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("htdocs")));
        server = std::make_unique<PeerProcess>(QStringLiteral(VIRELOOM_PEER_DIR "/ftp_server.py"),
                                               QStringList{QStringLiteral("--root"), root(), QStringLiteral("--log"), logPath()});
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against
        // port 0.
        ASSERT_NE(server->port(), 0) << server->error().toStdString();
        serverText = QStringLiteral("127.0.0.1:%1").arg(server->port());
    }

    QString root() const { return dir.filePath(QStringLiteral("root")); }
    QString logPath() const { return dir.filePath(QStringLiteral("commands.log")); }
    QStringList commands() const
    {
        QFile file(logPath());
        // One entry per logged command. A log that can't be opened gives an empty list.
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()).split(u'\n', Qt::SkipEmptyParts) : QStringList();
    }
    QByteArray stored(const QString& path) const
    {
        QFile file(root() + u'/' + path);
        // The marker tells a file that never arrived from one stored empty.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    int upload(const QString& user, const QString& password, const QString& path, const QByteArray& text)
    {
        // Folds two steps into one number: -1 when Connect reports failure, otherwise what
        // WriteFile returned. Close is called only after a successful Connect.
        if (!ftp.Connect(serverText, user, password, path))
            return -1;
        const int written = ftp.WriteFile(text);
        ftp.Close();
        return written;
    }

    // Members are destroyed in reverse order, so the server process ends before its folder is
    // removed. The stop flag comes before the client, which is built on it and must see later
    // changes to it.
    QTemporaryDir dir;
    std::unique_ptr<PeerProcess> server;
    QString serverText;
    std::atomic<bool> stop{false};
    FtpUpload ftp{stop};
};

TEST_F(FtpUploadTest, StoresThePageInActiveAsciiModeWithOneStorToThePathAsTyped)
{
    // Mixes a CR LF ending with bare LF endings and adds percent signs. The stored file must have
    // CR LF throughout, without doubling the one already there, and the percent signs must come
    // through unformatted.
    const QByteArray page = "Controllers : 1 alarmed, 2 total\r\nGH 50% %s%n\nline\n";
    ASSERT_EQ(upload(QStringLiteral("writer"), QStringLiteral("secret"), QStringLiteral("/htdocs/status page #1.txt"), page), 1);
    EXPECT_EQ(stored(QStringLiteral("htdocs/status page #1.txt")), QByteArray("Controllers : 1 alarmed, 2 total\r\nGH 50% %s%n\r\nline\r\n"));
    const QStringList received = commands();
    EXPECT_TRUE(received.contains(QStringLiteral("USER writer")));
    EXPECT_TRUE(received.contains(QStringLiteral("PASS ******")));
    EXPECT_TRUE(received.contains(QStringLiteral("TYPE A")));
    // The space and the # must reach the server unescaped, in a single STOR.
    EXPECT_EQ(received.filter(QStringLiteral("STOR")), QStringList{QStringLiteral("STOR /htdocs/status page #1.txt")});
    // The sum is zero only if neither passive command was sent; the next check wants exactly one
    // active-mode command, in either its EPRT or its PORT form.
    EXPECT_FALSE(received.filter(QStringLiteral("PASV")).size() + received.filter(QStringLiteral("EPSV")).size());
    EXPECT_EQ(received.filter(QRegularExpression(QStringLiteral("^(EPRT|PORT) "))).size(), 1);
    // The folder travels inside the STOR path, so no change of folder may be sent.
    EXPECT_TRUE(received.filter(QStringLiteral("CWD")).isEmpty());
}

TEST_F(FtpUploadTest, ARelativePathIsStoredRelativeToTheLoginFolder)
{
    ASSERT_EQ(upload(QStringLiteral("writer"), QStringLiteral("secret"), QStringLiteral("htdocs/rel.htm"), "<html></html>"), 1);
    EXPECT_EQ(stored(QStringLiteral("htdocs/rel.htm")), QByteArray("<html></html>"));
    // No leading slash may be added, as that would make the path absolute.
    EXPECT_EQ(commands().filter(QStringLiteral("STOR")), QStringList{QStringLiteral("STOR htdocs/rel.htm")});
}

TEST_F(FtpUploadTest, LoginAndStoreFailuresAreToldApart)
{
    // -1: the connection did not open; 0: it opened but the file was not stored.
    struct Case {
        const char* name;
        const char* user;
        const char* password;
        const char* path;
        int result;
    };
    // The CR LF entries would put a second command, DELE x, on the control connection if sent as
    // they are, so they must fail at Connect. The last entry expects 0 although the data has gone
    // out: success depends on the server's final reply, not on the transfer alone.
    const Case cases[] = {
        {"wrong password", "writer", "wrong", "/htdocs/a.txt", -1},
        {"unknown user", "nobody", "secret", "/htdocs/a.txt", -1},
        {"CR LF in the password", "writer", "secret\r\nDELE x", "/htdocs/a.txt", -1},
        {"CR LF in the path", "writer", "secret", "/htdocs/a.txt\r\nDELE x", -1},
        {"read-only user", "reader", "secret", "/htdocs/a.txt", 0},
        {"missing folder", "writer", "secret", "/nowhere/a.txt", 0},
        {"452 after the data", "writer", "secret", "/htdocs/full.txt", 0},
    };
    // All cases run on the same client and server, so each also shows that the failure before it
    // left the client usable.
    for (const Case& c : cases) {
        EXPECT_EQ(upload(QString::fromLatin1(c.user), QString::fromLatin1(c.password), QString::fromLatin1(c.path), "x\n"), c.result) << c.name;
    }
    // Checked over the whole run: no smuggled command arrived, and the password never shows up in
    // the log.
    EXPECT_TRUE(commands().filter(QStringLiteral("DELE")).isEmpty());
    EXPECT_TRUE(commands().filter(QStringLiteral("secret")).isEmpty());
}

TEST_F(FtpUploadTest, AClosedPortFailsToConnectAndASilentServerIsAbortedByTheStopFlag)
{
    EXPECT_EQ(ftp.Connect(QStringLiteral("127.0.0.1:1"), QStringLiteral("writer"), QStringLiteral("secret"), QStringLiteral("a.txt")), 0);
    // Writing after a failed Connect must report failure as well.
    EXPECT_EQ(ftp.WriteFile("x"), 0);

    QTcpServer silent; // accepts the connection and never greets
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // Connect blocks the test's thread, so the flag has to be set from another one, half a second
    // in.
    std::thread stopper([this] {
        std::this_thread::sleep_for(500ms);
        stop = true;
    });
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ftp.Connect(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), QStringLiteral("writer"),
                          QStringLiteral("secret"), QStringLiteral("a.txt")), 0);
    // Joined before the test can end, because destroying a joinable std::thread terminates the
    // program.
    stopper.join();
    EXPECT_LT(std::chrono::steady_clock::now() - started, 4s);
}

TEST_F(FtpUploadTest, ASilentServerFailsWithinTheBound)
{
    QTcpServer silent;
    ASSERT_TRUE(silent.listen(QHostAddress::LocalHost));
    // The stop flag stays false here, so only this one-second limit can end the wait; the 5 s
    // check below leaves room for a slow machine.
    ftp.setTimeout(1000ms);
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(ftp.Connect(QStringLiteral("127.0.0.1:%1").arg(silent.serverPort()), QStringLiteral("writer"),
                          QStringLiteral("secret"), QStringLiteral("a.txt")), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 5s);
}

} // namespace
