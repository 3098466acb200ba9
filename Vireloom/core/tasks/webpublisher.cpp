/*
 * Builds one status page from the network's current data and hands the same bytes to each enabled
 * destination. PublishWebPage() picks the HTML or the text composer, converts the result to UTF-8
 * with CR LF line ends, and then runs the FTP upload before the local write. Failures go to the
 * event log and into the caller's error text, and one failed destination does not keep the other
 * from being tried.
 */
#include "webpublisher.h"

#include "eventlogsink.h"
#include "linebreaknormaliser.h"
#include "networkstatussource.h"

#include <QFile>

namespace vireloom {

namespace {
const char* const ProductSite = "https://vireloom.invalid/";
} // namespace

// The network and the event log are held by reference and must outlive the publisher.
WebPublisher::WebPublisher(NetworkStatusSource& network, EventLogSink& eventLog, const std::atomic<bool>& stopRequested)
    : m_network(network)
    , m_eventLog(eventLog)
    , m_ftp(stopRequested)
{
}

void WebPublisher::ComposeTextPage(QString& page)
{
    const int alarmed = m_network.alarmedControllerCount();
    // Appears only during an alarm: 2 alarmed out of 5 gives "Controllers : 2 alarmed, 5 total".
    if (alarmed > 0)
        page += QStringLiteral("Controllers : %1 alarmed, %2 total\r\n").arg(alarmed).arg(m_network.controllerCount());
    page += QStringLiteral("Status of the controller network, published by Vireloom.\r\n");
    m_network.formatStatus(page, NetworkStatusSource::PlainStyle);
}

void WebPublisher::ComposeHtmlPage(QString& page)
{
    // The page is UTF-8, and says so: controller names may hold any Latin-1 character.
    page += QStringLiteral("<html>\n<head>\n<meta charset=\"utf-8\">\n<title>Vireloom</title>\n</head><body><style>"
                           "td{width:150px; font-family:Verdana; font-size:12px;}"
                           "body{font-family:Verdana; font-size:12px;}</style>");
    if (m_network.alarmedControllerCount() > 0)
        page += QStringLiteral("<b>*** ALARM ***</b><br><br>");
    page += QStringLiteral("Status of the controller network, published by <a href=\"%1\">Vireloom</a>.\n<br><br>")
                .arg(QLatin1String(ProductSite));
    m_network.formatStatus(page, NetworkStatusSource::HtmlStyle);
    page += QStringLiteral("</body></html>");
}

// Each call replaces the error text but adds a log entry, so after two failures the log has both
// and the caller sees the second.
void WebPublisher::reportFailure(const QString& text, QString& error)
{
    error = text;
    m_eventLog.logEvent(text);
}

bool WebPublisher::publishRemote(const WebSettings& settings, const QByteArray& page, QString& error)
{
    if (!m_ftp.Connect(settings.server, settings.user, settings.password, settings.remotePath)) {
        reportFailure(QStringLiteral("Ftp error : Cannot connect to the FTP site. Please check the settings"), error);
        return false;
    }
    const bool written = m_ftp.WriteFile(page);
    // Closed before the result is looked at, so the connection ends after a failed write too.
    m_ftp.Close();
    if (!written)
        reportFailure(QStringLiteral("Ftp error : Cannot publish the webpage. Please check the settings."), error);
    return written;
}

bool WebPublisher::publishLocal(const WebSettings& settings, const QByteArray& page, QString& error)
{
    // Rewritten in place (no write-and-rename): a web root may allow the file but not the folder.
    QFile file(settings.localPath);
    // The tests run in order: an empty path is never opened, a short write fails, and flush()
    // pushes buffered bytes out so that a full disk shows up here.
    const bool written = !settings.localPath.isEmpty() && file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(page) == page.size() && file.flush();
    file.close();
    // The error state is read after close(), so a failure while closing counts as well.
    if (!written || file.error() != QFileDevice::NoError)
        reportFailure(QStringLiteral("File error : Cannot publish the local webpage. Please check the settings."), error);
    return written && file.error() == QFileDevice::NoError;
}

int WebPublisher::PublishWebPage(const WebSettings& settings, QString& error)
{
    if (!settings.publishLocal && !settings.publishRemote && m_network.alarmedControllerCount() == 0)
        return 1;
    QString text;
    if (settings.html)
        ComposeHtmlPage(text);
    else
        ComposeTextPage(text);
    const QByteArray page = LineBreakNormaliser::toCrLf(text.toUtf8());
    bool published = true;
    if (settings.publishRemote)
        published = publishRemote(settings, page, error);
    // publishLocal() stands on the left of && so that it runs even when the upload has failed;
    // swapped, a failed upload would skip the local file.
    if (settings.publishLocal)
        published = publishLocal(settings, page, error) && published;
    return published ? 1 : 0;
}

} // namespace vireloom
