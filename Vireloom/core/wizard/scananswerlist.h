#pragma once
// The add-and-scan dialog's list of scan answers: one line per controller entry that answered,
// kept sorted as the platform's sorted list box sorts (letter case ignored), an answer equal to a
// line already there (letter case ignored) left out.

#include <QString>
#include <QStringList>

namespace vireloom {

class ScanAnswerList {
public:
    /// \brief Puts an answer into its place; the row it went to, or -1 when a line equals it.
    int Insert(const QString& entry);
    void Clear() { m_lines.clear(); }
    const QStringList& Lines() const { return m_lines; }

private:
    QStringList m_lines;
};

} // namespace vireloom
