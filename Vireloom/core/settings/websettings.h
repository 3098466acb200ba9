#pragma once

#include <QString>

namespace vireloom {

/// The publishing settings one publication uses (a copy taken by the web thread).
struct WebSettings {
    bool publishLocal = false;
    bool publishRemote = false;
    bool html = false;
    QString localPath;
    QString server;
    QString user;
    QString password;
    QString remotePath;
};

} // namespace vireloom
