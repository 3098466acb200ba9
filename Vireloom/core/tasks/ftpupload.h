#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <chrono>

namespace vireloom {

/// Uploads the status page by FTP: active mode, ASCII type, one STOR to the remote path as typed.
/// Opportunistic TLS; the password goes to the library alone, never into a URL, a trace or a text.
class FtpUpload {
public:
    static constexpr int DefaultPort = 21;

    explicit FtpUpload(const std::atomic<bool>& stopRequested);
    ~FtpUpload();
    FtpUpload(const FtpUpload&) = delete;
    FtpUpload& operator=(const FtpUpload&) = delete;

    /// \brief Prepares the transfer library; call once on the main thread before the workers start.
    static void InitializeLibrary();

    /// \brief Logs in to "host" or "host:port"; non-zero when the connection is open.
    int Connect(const QString& server, const QString& user, const QString& password, const QString& remotePath);
    /// \brief Stores the text as the remote file (line ends sent as CR LF); 1 when the server confirmed it.
    int WriteFile(const QByteArray& text);
    /// \brief Closes the connection; never fails.
    void Close();
    /// \brief Bound of every wait for the server (connect, replies, the data connection).
    void setTimeout(std::chrono::milliseconds timeout) { m_timeout = timeout; }

private:
    bool configure(const QByteArray& url);

    const std::atomic<bool>& m_stopRequested;
    std::chrono::milliseconds m_timeout{30000};
    QString m_remotePath;
    QString m_server;
    QString m_user;
    QString m_password;
    void* m_connection = nullptr; // the transfer library's handle, which keeps the logged-in connection
};

} // namespace vireloom
