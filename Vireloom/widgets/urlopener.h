#pragma once

#include <functional>

#include <QList>
#include <QUrl>

namespace vireloom {

/// \brief Opens web addresses and help pages in the desktop's browser. In test mode nothing is
/// started: every address is kept (see opened()) and counts as opened; tests may also put an
/// opener of their own in its place.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    static bool open(const QUrl& url);
    static void setOpener(Opener opener);

    static void setTestMode(bool on);
    /// \brief The addresses asked for in test mode, oldest first.
    static const QList<QUrl>& opened();
    static void clearOpened();
};

} // namespace vireloom
