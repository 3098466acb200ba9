#include "urlopener.h"

#include <QDesktopServices>

namespace vireloom {

namespace {
struct OpenerState {
    UrlOpener::Opener opener;
    bool testMode = false;
    QList<QUrl> opened;
};

OpenerState& state()
{
    static OpenerState instance;
    return instance;
}
} // namespace

/// \brief Opens the address; false when nothing could open it.
bool UrlOpener::open(const QUrl& url)
{
    OpenerState& current = state();
    if (current.opener)
        return current.opener(url);
    if (current.testMode) {
        current.opened.append(url);
        return true;
    }
    return QDesktopServices::openUrl(url);
}

/// \brief Replaces the desktop's browser; an empty opener puts it back.
void UrlOpener::setOpener(Opener opener)
{
    state().opener = std::move(opener);
}

/// \brief Test mode: no browser is started, the addresses are kept.
void UrlOpener::setTestMode(bool on)
{
    state().testMode = on;
}

const QList<QUrl>& UrlOpener::opened()
{
    return state().opened;
}

void UrlOpener::clearOpened()
{
    state().opened.clear();
}

} // namespace vireloom
