/*
 * Keeps the lines sorted and free of duplicates by a binary search before each insertion.
 */
#include "scananswerlist.h"

#include <algorithm>

namespace vireloom {

int ScanAnswerList::Insert(const QString& entry)
{
    const auto before = [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; };
    // The first line not less than the entry: with "a" and "c" in the list, "B" gets row 1, while
    // "C" meets its equal there and gives -1.
    const auto place = std::lower_bound(m_lines.begin(), m_lines.end(), entry, before);
    if (place != m_lines.end() && place->compare(entry, Qt::CaseInsensitive) == 0)
        return -1;
    const auto row = static_cast<int>(place - m_lines.begin());
    m_lines.insert(row, entry);
    return row;
}

} // namespace vireloom
