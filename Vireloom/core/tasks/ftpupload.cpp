#include "ftpupload.h"

#include "linebreaknormaliser.h"
#include "serveraddress.h"

#include <curl/curl.h>

#include <algorithm>
#include <cstring>
#include <mutex>
#include <optional>

namespace vireloom {

namespace {
struct UploadSource {
    const QByteArray* text;
    qsizetype offset;
};

size_t readUpload(char* buffer, size_t size, size_t count, void* userData)
{
    auto* source = static_cast<UploadSource*>(userData);
    const auto left = static_cast<size_t>(source->text->size() - source->offset);
    const size_t n = std::min(left, size * count);
    std::memcpy(buffer, source->text->constData() + source->offset, n);
    source->offset += static_cast<qsizetype>(n);
    return n;
}

int onProgress(void* stopFlag, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    // Non-zero aborts the transfer: the web thread is asked to stop.
    return static_cast<const std::atomic<bool>*>(stopFlag)->load() ? 1 : 0;
}

bool hasControlBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n') || text.contains(QChar(0));
}

/// The remote path as typed: percent-encoded so that curl sends it back unchanged in one STOR.
QByteArray urlPath(const QString& remotePath)
{
    QByteArray path = remotePath.toUtf8().toPercentEncoding("/");
    // A leading "/" names the server's root: encoded, it stays part of the STOR argument.
    if (path.startsWith('/'))
        path = "%2F" + path.mid(1);
    return "/" + path;
}

CURL* handle(void* connection)
{
    return static_cast<CURL*>(connection);
}
// "ftp://host:port" of the server text; nothing for a text that names no server.
std::optional<QByteArray> serverUrl(const QString& server)
{
    const ServerAddress address = ServerAddress::parse(server, FtpUpload::DefaultPort);
    const std::optional<QString> host = address.valid ? address.connectHost() : std::nullopt;
    if (!host)
        return std::nullopt;
    return "ftp://" + host->toLatin1() + ":" + QByteArray::number(address.port);
}

} // namespace

FtpUpload::FtpUpload(const std::atomic<bool>& stopRequested)
    : m_stopRequested(stopRequested)
{
    InitializeLibrary();
}

FtpUpload::~FtpUpload()
{
    Close();
}

void FtpUpload::InitializeLibrary()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool FtpUpload::configure(const QByteArray& url)
{
    CURL* curl = handle(m_connection);
    const long seconds = static_cast<long>(std::max<long long>(1, (m_timeout.count() + 999) / 1000));
    const bool ok = curl_easy_setopt(curl, CURLOPT_URL, url.constData()) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp") == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_USERNAME, m_user.toUtf8().constData()) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_PASSWORD, m_password.toUtf8().constData()) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_FTPPORT, "-") == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD)) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_USE_SSL, static_cast<long>(CURLUSESSL_TRY)) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(m_timeout.count())) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, seconds) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_ACCEPTTIMEOUT_MS, static_cast<long>(m_timeout.count())) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, seconds) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &m_stopRequested) == CURLE_OK;
    return ok;
}

int FtpUpload::Connect(const QString& server, const QString& user, const QString& password, const QString& remotePath)
{
    Close();
    m_server = server;
    m_user = user;
    m_password = password;
    m_remotePath = remotePath;
    const std::optional<QByteArray> serverPart = serverUrl(server);
    // A CR or LF would end the FTP command it is sent in and start another.
    if (!serverPart || hasControlBreak(user) || hasControlBreak(password) || hasControlBreak(remotePath))
        return 0;
    m_connection = curl_easy_init();
    if (!m_connection)
        return 0;
    const QByteArray url = *serverPart + "/";
    // Log in only: the upload then runs on the same connection, so the two failures stay apart.
    if (!configure(url) || curl_easy_setopt(handle(m_connection), CURLOPT_NOBODY, 1L) != CURLE_OK
        || curl_easy_perform(handle(m_connection)) != CURLE_OK) {
        Close();
        return 0;
    }
    return 1;
}

int FtpUpload::WriteFile(const QByteArray& text)
{
    if (!m_connection)
        return 0;
    const std::optional<QByteArray> server = serverUrl(m_server);
    if (!server)
        return 0;
    const QByteArray url = *server + urlPath(m_remotePath);
    // ASCII type sends the network's CR LF line ends; the library converts nothing on this platform.
    const QByteArray page = LineBreakNormaliser::toCrLf(text);
    UploadSource source{&page, 0};
    CURL* curl = handle(m_connection);
    const bool ready = configure(url) && curl_easy_setopt(curl, CURLOPT_NOBODY, 0L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_TRANSFERTEXT, 1L) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUpload) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_READDATA, &source) == CURLE_OK
        && curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(page.size())) == CURLE_OK;
    // The transfer succeeds only on the server's final 2xx after the data.
    return ready && curl_easy_perform(curl) == CURLE_OK ? 1 : 0;
}

void FtpUpload::Close()
{
    if (m_connection)
        curl_easy_cleanup(handle(m_connection));
    m_connection = nullptr;
}

} // namespace vireloom
