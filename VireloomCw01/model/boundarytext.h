#pragma once
// How the settings page reads a range boundary from its edit: a decimal number with an optional
// sign and leading blanks, as the grower types it.

#include <QString>

#include <optional>

namespace vireloom {

class BoundaryText {
public:
    /// \brief The value while typing: empty or a lone sign is 0; nothing when characters follow
    /// the number or it does not fit an int (the edit then gets its stored value back).
    static std::optional<int> WhileTyping(const QString& text);
    /// \brief The leading decimal number of the text, 0 when there is none or it does not fit.
    static int Leading(const QString& text);
};

} // namespace vireloom
