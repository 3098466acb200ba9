// Publishing the status page: composition, the local file, the FTP upload (pyftpdlib) and the
// HTML page as a browser reads it (headless Chromium).
#include "core/status/statuslineformatter.h"
#include "core/tasks/webpublisher.h"
#include "fakenetworkstatus.h"
#include "peerprocess.h"
#include "recordingeventlog.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

using namespace vireloom;
using namespace vireloom::test;

namespace {

// A refused login gives this text too, as the wrong password test shows.
const QString ConnectFailure = QStringLiteral("Ftp error : Cannot connect to the FTP site. Please check the settings");
const QString LocalFailure = QStringLiteral("File error : Cannot publish the local webpage. Please check the settings.");

// The marker keeps a file that could not be opened apart from one that is empty.
QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Publishes from a fake network into a temporary directory. A local path is prepared, but both
// ways of publishing stay off until a test turns them on.
class WebPublisherTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        network.controllers = 3;
        // The per cent signs look like printf directives and would be changed or lost if the line
        // were ever used as a format string.
        network.plainLines = {QStringLiteral("(no alarm) GH 50% %s%n, 127.0.0.2, (0)\n\n")};
        // The names are already escaped here, as the publisher takes finished HTML lines from the
        // network status.
        network.htmlLines = {QStringLiteral("<b>(no alarm) Monday, March 06, 2006 14:30, &lt;script&gt;alert(1)&lt;/script&gt;, 127.0.0.2, (1)</b><br><br>"
                                            "<table><tr><td>&quot;&gt;&lt;img src=x onerror=y&gt;</td><td>21</td></tr>\n</table><br>")};
        settings.localPath = dir.filePath(QStringLiteral("status.txt"));
    }

    QTemporaryDir dir;
    FakeNetworkStatus network;
    RecordingEventLog eventLog;
    std::atomic<bool> stop{false};
    WebPublisher publisher{network, eventLog, stop};
    WebSettings settings;
};

// With nothing to publish the call still succeeds. Without an alarm the status lines are not even
// requested; an alarm has the page composed although no target is enabled, and no file results.
TEST_F(WebPublisherTest, NothingEnabledAndNoAlarmComposesNothing)
{
    QString error;
    EXPECT_EQ(publisher.PublishWebPage(settings, error), 1);
    EXPECT_EQ(network.formatCalls, 0);
    network.alarmed = 1;
    EXPECT_EQ(publisher.PublishWebPage(settings, error), 1);
    EXPECT_EQ(network.formatCalls, 1);
    EXPECT_FALSE(QFile::exists(settings.localPath));
}

TEST_F(WebPublisherTest, TheTextPageStartsWithTheAlarmCountAndKeepsPerCentSigns)
{
    settings.publishLocal = true;
    network.alarmed = 2;
    QString error;
    ASSERT_EQ(publisher.PublishWebPage(settings, error), 1);
    const QByteArray page = readFile(settings.localPath);
    EXPECT_TRUE(page.startsWith("Controllers : 2 alarmed, 3 total\r\n")) << page.constData();
    // The two LF at the end of the status line are written as CR LF, and the per cent signs are
    // unchanged.
    EXPECT_TRUE(page.endsWith("(no alarm) GH 50% %s%n, 127.0.0.2, (0)\r\n\r\n"));
    network.alarmed = 0;
    ASSERT_EQ(publisher.PublishWebPage(settings, error), 1);
    // The second page replaces the first: had it been appended, the file would still begin with
    // the alarm count.
    EXPECT_TRUE(readFile(settings.localPath).startsWith("Status of the controller network"));
}

TEST_F(WebPublisherTest, TheHtmlPageHasHeadBannerNoticeLinesAndEnd)
{
    // Without status lines the end of the page directly follows the notice, so the fixed parts can
    // be checked as one run of text.
    network.htmlLines.clear();
    QString page;
    publisher.ComposeHtmlPage(page);
    EXPECT_TRUE(page.startsWith(QStringLiteral("<html>\n<head>\n")));
    EXPECT_TRUE(page.contains(QStringLiteral("</head><body><style>td{width:150px; font-family:Verdana; font-size:12px;}"
                                             "body{font-family:Verdana; font-size:12px;}</style>Status of")));
    EXPECT_TRUE(page.endsWith(QStringLiteral(".\n<br><br></body></html>")));
    network.alarmed = 1;
    // Emptied so that the next check sees the second composition alone.
    page.clear();
    publisher.ComposeHtmlPage(page);
    EXPECT_TRUE(page.contains(QStringLiteral("</style><b>*** ALARM ***</b><br><br>Status of")));
}

TEST_F(WebPublisherTest, LocalFailuresAreReportedAndLogged)
{
    settings.publishLocal = true;
    // Three different failures share one text. The folder does not exist, the path is empty, and
    // /dev/full can be opened but reports a full disk once data is written, so success in opening
    // the file is not enough.
    for (const QString& path : {dir.filePath(QStringLiteral("no/such/folder/page.txt")), QString(), QStringLiteral("/dev/full")}) {
        settings.localPath = path;
        eventLog.lines.clear();
        QString error;
        EXPECT_EQ(publisher.PublishWebPage(settings, error), 0) << path.toStdString();
        EXPECT_EQ(error, LocalFailure) << path.toStdString();
        EXPECT_EQ(eventLog.lines, QStringList{LocalFailure});
    }
}

// Adds an FTP server with its own root inside the temporary directory. Upload is on and the local
// file stays off unless a test enables it.
class WebPublisherFtpTest : public WebPublisherTest {
protected:
    void SetUp() override
    {
        WebPublisherTest::SetUp();
        // The target folder must exist for the upload to succeed. mkpath also creates the root
        // above it, which the server needs when it starts.
        ASSERT_TRUE(QDir(root()).mkpath(QStringLiteral("htdocs")));
        server = std::make_unique<PeerProcess>(QStringLiteral(VIRELOOM_PEER_DIR "/ftp_server.py"),
                                               QStringList{QStringLiteral("--root"), root(), QStringLiteral("--log"),
                                                           dir.filePath(QStringLiteral("commands.log"))});
        ASSERT_NE(server->port(), 0) << server->error().toStdString();
        settings.publishRemote = true;
        settings.server = QStringLiteral("127.0.0.1:%1").arg(server->port());
        settings.user = QStringLiteral("writer");
        settings.password = QStringLiteral("secret");
        settings.remotePath = QStringLiteral("/htdocs/status.txt");
    }
    QString root() const { return dir.filePath(QStringLiteral("root")); }

    // Destroyed before the temporary directory of the base class, which holds the served root and
    // the command log.
    std::unique_ptr<PeerProcess> server;
};

TEST_F(WebPublisherFtpTest, TheSamePageReachesTheServerAndTheLocalFile)
{
    settings.publishLocal = true;
    QString error;
    ASSERT_EQ(publisher.PublishWebPage(settings, error), 1) << error.toStdString();
    // The page is byte for byte the same in both places, so the upload must not alter line breaks.
    EXPECT_EQ(readFile(root() + QStringLiteral("/htdocs/status.txt")), readFile(settings.localPath));
    EXPECT_TRUE(eventLog.lines.isEmpty());
}

// The two targets are independent: a failed upload does not keep the local file from being
// written, yet the call as a whole reports failure.
TEST_F(WebPublisherFtpTest, AWrongPasswordStillWritesTheLocalFileAndBothFailuresAreLogged)
{
    settings.publishLocal = true;
    settings.password = QStringLiteral("wrong");
    QString error;
    EXPECT_EQ(publisher.PublishWebPage(settings, error), 0);
    EXPECT_EQ(error, ConnectFailure);
    EXPECT_TRUE(readFile(settings.localPath).startsWith("Status of"));

    // Now both targets fail. The log gets both texts, the upload first, while the returned error
    // holds the later one, from the local file.
    settings.localPath = dir.filePath(QStringLiteral("missing/x.txt"));
    eventLog.lines.clear();
    EXPECT_EQ(publisher.PublishWebPage(settings, error), 0);
    EXPECT_EQ(error, LocalFailure);
    EXPECT_EQ(eventLog.lines, (QStringList{ConnectFailure, LocalFailure}));
    // The password must not show up in the event log.
    for (const QString& line : std::as_const(eventLog.lines))
        EXPECT_FALSE(line.contains(QStringLiteral("wrong")));
}

// The login succeeds but the folder does not exist under the root, so the failure belongs to
// storing the file and has a text of its own.
TEST_F(WebPublisherFtpTest, ARefusedStoreIsThePublishFailure)
{
    settings.remotePath = QStringLiteral("/nowhere/status.txt");
    QString error;
    EXPECT_EQ(publisher.PublishWebPage(settings, error), 0);
    EXPECT_EQ(error, QStringLiteral("Ftp error : Cannot publish the webpage. Please check the settings."));
}

// Returns the first browser found, or an empty string, which the test below treats as a failure
// instead of skipping.
QString chromium()
{
    for (const char* candidate : {"/usr/bin/chromium", "/usr/bin/chromium-browser"}) {
        if (QFile::exists(QLatin1String(candidate)))
            return QLatin1String(candidate);
    }
    return {};
}

// Takes names containing markup through the formatter and the publisher into a real browser, then
// examines the document the browser built. This catches escaping that looks right in the file but
// is parsed differently.
TEST_F(WebPublisherTest, ABrowserShowsMarkupInNamesAsText)
{
    const QString browser = chromium();
    ASSERT_FALSE(browser.isEmpty()) << "chromium is not installed (scripts/setup installs it)";
    // The status lines as the program builds them, from a controller named with markup.
    ControllerStatus controller;
    controller.name = QStringLiteral("<script>alert(1)</script>");
    controller.addressText = QStringLiteral("127.0.0.2");
    controller.alarmState = 1;
    ModuleStatus module;
    // The quotation mark and bracket in front would close an attribute and its tag if the name
    // were inserted unescaped.
    module.variableNames[0] = QStringLiteral("\"><img src=x onerror=y>");
    module.configuration[0] = 1;
    module.values[0] = 21;
    controller.modules = {module};
    network.htmlLines.clear();
    // FormatStatus writes into element 0, so the emptied list needs one string first.
    network.htmlLines << QString();
    StatusLineFormatter::FormatStatus(network.htmlLines[0], {controller}, StatusStyle::Html, 0, 1141655400);
    settings.publishLocal = true;
    settings.html = true;
    // For a local file the browser judges the type by the extension; as .txt the page would be
    // shown as text and not parsed.
    settings.localPath = dir.filePath(QStringLiteral("status.htm"));
    network.alarmed = 1;
    QString error;
    ASSERT_EQ(publisher.PublishWebPage(settings, error), 1);

    QStringList arguments{QStringLiteral("--headless"), QStringLiteral("--disable-gpu"), QStringLiteral("--no-first-run"),
                          QStringLiteral("--disable-background-networking"), QStringLiteral("--disable-component-update"),
                          QStringLiteral("--disable-sync"), QStringLiteral("--user-data-dir=") + dir.filePath(QStringLiteral("profile")),
                          QStringLiteral("--dump-dom"), QStringLiteral("file://") + settings.localPath};
    // Chromium does not start as root with its sandbox on, which is the usual case in a container.
    if (::geteuid() == 0)
        arguments.prepend(QStringLiteral("--no-sandbox"));
    QProcess process;
    process.start(browser, arguments);
    ASSERT_TRUE(process.waitForFinished(60000)) << "chromium did not finish";
    const QString dom = QString::fromUtf8(process.readAllStandardOutput());
    // An empty dump would pass the checks for absent tags below, so the page must first be shown
    // to have loaded.
    ASSERT_TRUE(dom.contains(QStringLiteral("<body>"))) << dom.toStdString();
    EXPECT_TRUE(dom.contains(QStringLiteral("<b>*** ALARM ***</b>")));
    EXPECT_TRUE(dom.contains(QStringLiteral("&lt;script&gt;alert(1)&lt;/script&gt;, 127.0.0.2, (1)")));
    // The browser writes its document back out as HTML, escaping angle brackets in text but not
    // quotation marks. The "&quot;" of the page therefore returns as a plain quotation mark.
    EXPECT_TRUE(dom.contains(QStringLiteral("<td>\"&gt;&lt;img src=x onerror=y&gt;</td>")));
    // Just the opening of the tag is searched, so an element with attributes would be found as
    // well.
    EXPECT_FALSE(dom.contains(QStringLiteral("<script")));
    EXPECT_FALSE(dom.contains(QStringLiteral("<img")));
    EXPECT_TRUE(dom.contains(QStringLiteral("<td>21</td>")));
}

} // namespace
