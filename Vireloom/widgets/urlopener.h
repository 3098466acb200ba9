#pragma once

#include <functional>

class QUrl;

namespace vireloom {

/// \brief Opens web addresses in the desktop's browser; tests put a recorder in its place.
class UrlOpener {
public:
    using Opener = std::function<bool(const QUrl&)>;

    static bool open(const QUrl& url);
    static void setOpener(Opener opener);
};

} // namespace vireloom
