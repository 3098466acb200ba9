#pragma once

#include <QString>

namespace vireloom {

/// \brief A web address that can be opened in the browser.
class Hyperlink {
public:
    explicit Hyperlink(const QString& url = {});
    virtual ~Hyperlink();
    Hyperlink(const Hyperlink&) = default;
    Hyperlink& operator=(const Hyperlink&) = default;

    Hyperlink& operator=(const QString& url);
    const QString& GetUrl() const { return m_url; }
    virtual bool Open() const;

private:
    QString m_url;
};

} // namespace vireloom
