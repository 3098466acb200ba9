#include "urlopener.h"

#include <QDesktopServices>
#include <QUrl>

namespace vireloom {

namespace {
UrlOpener::Opener& installedOpener()
{
    static UrlOpener::Opener opener;
    return opener;
}
} // namespace

/// \brief Opens the address; false when nothing could open it.
bool UrlOpener::open(const QUrl& url)
{
    if (const UrlOpener::Opener& opener = installedOpener())
        return opener(url);
    return QDesktopServices::openUrl(url);
}

/// \brief Replaces the desktop's browser; an empty opener puts it back.
void UrlOpener::setOpener(Opener opener)
{
    installedOpener() = std::move(opener);
}

} // namespace vireloom
