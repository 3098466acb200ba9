#pragma once

#include <QString>

namespace vireloom {

/// \brief The characters a controller name may hold: ASCII letters, digits, "_" and "-". Any
/// other character becomes "_", except in the last place, where it is dropped (the user has just
/// typed it).
class ControllerNameFilter {
public:
    static QString Filtered(const QString& text);
};

} // namespace vireloom
