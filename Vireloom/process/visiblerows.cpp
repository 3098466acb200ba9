/*
 * Notes which rows a table shows and scrolls back to them after a refill.
 */
#include "visiblerows.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>

namespace vireloom {

VisibleRows VisibleRows::Note(const QTableWidget& list)
{
    VisibleRows rows;
    // Negative for an empty list; Restore then does nothing.
    rows.m_top = list.rowAt(0);
    if (rows.m_top < 0)
        return rows;
    const int rowHeight = std::max(1, list.verticalHeader()->defaultSectionSize());
    const int perPage = std::max(1, list.viewport()->height() / rowHeight);
    // Top row 10 with 8 rows per page gives 17, or 14 if the list has 15 rows.
    rows.m_last = std::min(rows.m_top + perPage - 1, list.rowCount() - 1);
    return rows;
}

void VisibleRows::Restore(QTableWidget& list) const
{
    for (int row : {m_top, m_last}) {
        if (row >= 0 && row < list.rowCount())
            list.scrollTo(list.model()->index(row, 0));
    }
}

} // namespace vireloom
