#include "hyperlink.h"

#include <QUrl>

#include "urlopener.h"

namespace vireloom {

Hyperlink::Hyperlink(const QString& url)
    : m_url(url)
{
}

Hyperlink::~Hyperlink() = default;

/// \brief Sets the address.
Hyperlink& Hyperlink::operator=(const QString& url)
{
    m_url = url;
    return *this;
}

/// \brief Opens the address in the browser; false for an empty address or when it cannot be opened.
bool Hyperlink::Open() const
{
    if (m_url.isEmpty())
        return false;
    return UrlOpener::open(QUrl::fromUserInput(m_url));
}

} // namespace vireloom
