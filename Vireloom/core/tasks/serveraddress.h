#pragma once

#include <QString>

#include <optional>

namespace vireloom {

/// A server text "host" or "host:port", as the FTP and SMTP settings hold it.
struct ServerAddress {
    QString host;
    int port = 0;
    bool valid = false;

    /// \brief Splits the text; a missing port gives defaultPort, a bad port or host gives valid false.
    static ServerAddress parse(const QString& text, int defaultPort);
    /// \brief The host as the socket or the transfer library is to be given it: as written, or with
    /// VIRELOOM_LOOPBACK_ONLY=1 its dotted address (a dotted text or a hosts-file name; nothing for
    /// any other name), so that no name reaches the system's resolver.
    std::optional<QString> connectHost() const;
};

} // namespace vireloom
