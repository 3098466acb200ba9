#pragma once

#include <QString>

namespace vireloom {

/// A server text "host" or "host:port", as the FTP and SMTP settings hold it.
struct ServerAddress {
    QString host;
    int port = 0;
    bool valid = false;

    /// \brief Splits the text; a missing port gives defaultPort, a bad port or host gives valid false.
    static ServerAddress parse(const QString& text, int defaultPort);
};

} // namespace vireloom
