#pragma once

#include <QString>

namespace vireloom {

/// \brief The product's own texts shown by the splash, the about box and the second-instance prompt.
class ProductTexts {
public:
    static QString aboutMenuItem() { return QStringLiteral("&About Vireloom..."); }
    static QString versionLine() { return QStringLiteral("Version : 21.07.2006"); }
    static QString splashTitle() { return QStringLiteral("Vireloom (07.2006)"); }
    static QString splashVersionLine() { return QStringLiteral("Vireloom Version 21.07.06 (July 2006)"); }
    static QString noticeLine() { return QStringLiteral("Copyright (C) 2006 Vireloom. All rights reserved."); }
    static QString webLine(const QString& webAddress)
    {
        return QStringLiteral("Help and software updates: %1").arg(webAddress);
    }
};

} // namespace vireloom
