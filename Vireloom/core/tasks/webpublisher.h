#pragma once

#include "core/settings/websettings.h"
#include "ftpupload.h"

#include <QString>

#include <atomic>

namespace vireloom {

class EventLogSink;
class NetworkStatusSource;

/// Composes the status page (text or HTML) and publishes it to a local file, by FTP, or both.
class WebPublisher {
public:
    WebPublisher(NetworkStatusSource& network, EventLogSink& eventLog, const std::atomic<bool>& stopRequested);

    /// \brief 1 when every enabled destination took the page; 0 with the last failure's text.
    int PublishWebPage(const WebSettings& settings, QString& error);
    void ComposeTextPage(QString& page);
    void ComposeHtmlPage(QString& page);

    FtpUpload& ftpUpload() { return m_ftp; }

private:
    bool publishRemote(const WebSettings& settings, const QByteArray& page, QString& error);
    bool publishLocal(const WebSettings& settings, const QByteArray& page, QString& error);
    void reportFailure(const QString& text, QString& error);

    NetworkStatusSource& m_network;
    EventLogSink& m_eventLog;
    FtpUpload m_ftp;
};

} // namespace vireloom
