/*
 * Keeps the entries sorted so that both the insert position and the duplicate test come from one
 * binary search. The add method asks skips first and then inserts at firstNotBefore, which
 * preserves the order the next search depends on.
 */
#include "controllerentrylist.h"

#include <algorithm>

namespace vireloom {

namespace {

bool isBlank(const QString& text)
{
    // Also true for an empty text.
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
}

} // namespace

bool ControllerEntryList::before(const QString& a, const QString& b)
{
    return QString::compare(a, b, Qt::CaseInsensitive) < 0;
}

int ControllerEntryList::firstNotBefore(const QString& text) const
{
    // Gives count() when all entries sort before the text, which is a valid insert position.
    return static_cast<int>(std::lower_bound(m_entries.begin(), m_entries.end(), text, before) - m_entries.begin());
}

bool ControllerEntryList::skips(const QString& text) const
{
    if (isBlank(text))
        return true;
    // In this order every entry that begins with the text follows it directly.
    for (int row = firstNotBefore(text); row < count(); ++row) {
        const QString& entry = m_entries.at(row);
        if (!entry.startsWith(text, Qt::CaseInsensitive))
            break;
        if (entry.size() == text.size())
            return true;
        const QChar next = entry.at(text.size());
        if (next == QLatin1Char(' ') || next == QLatin1Char('('))
            return true;
    }
    return false;
}

int ControllerEntryList::add(const QString& text)
{
    if (skips(text))
        return -1;
    const int row = firstNotBefore(text);
    m_entries.insert(row, text);
    return row;
}

void ControllerEntryList::removeAt(int row)
{
    if (row >= 0 && row < count())
        m_entries.removeAt(row);
}

} // namespace vireloom
