#pragma once

#include <QString>

namespace vireloom {

/// The publishing settings ("FTP" and the publishing keys of "PC"); a publication uses a copy of them
/// taken by the web thread.
struct WebSettings {
    bool publishLocal = false;
    bool publishRemote = false;
    bool html = false;
    QString localPath;
    QString server;
    QString user;
    QString password;
    QString remotePath;

    bool operator==(const WebSettings&) const = default;
};

} // namespace vireloom
