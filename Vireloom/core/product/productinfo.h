#pragma once

#include <QString>

namespace vireloom {

/// \brief The product's names, as the settings, captions and files spell them.
class ProductInfo {
public:
    static QString organisation() { return QStringLiteral("Vireloom"); }
    static QString application() { return QStringLiteral("Vireloom"); }
};

} // namespace vireloom
