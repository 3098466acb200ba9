#pragma once

#include <QString>
#include <QStringList>

namespace vireloom {

/// \brief The working copy of the controller list in the controller list window: entries kept in
/// alphabetical order, case ignored, and the one rule by which every road adds to it.
///
/// The rule: a text is added unless it is empty or blank, or an entry already equals it or begins
/// with it followed by a blank or "(", case ignored. So a line holding only the name of a listed
/// controller adds nothing, while "10.0.0.5" still joins "10.0.0.55". Texts are stored as given.
class ControllerEntryList {
public:
    /// \brief Adds the text by the rule; its row, or -1 when the rule skipped it.
    int add(const QString& text);
    /// \brief Whether the rule would skip the text.
    bool skips(const QString& text) const;
    /// \brief Removes the entry of a row (0 is the first in order).
    void removeAt(int row);

    const QStringList& entries() const { return m_entries; }
    int count() const { return static_cast<int>(m_entries.size()); }

    /// \brief The list's order: alphabetical, case ignored.
    static bool before(const QString& a, const QString& b);

private:
    int firstNotBefore(const QString& text) const;

    QStringList m_entries;
};

} // namespace vireloom
