/*
 * Shows log records as columns of a flat table, one row per variable. SetRows builds the rows, and
 * ShowRecord then finds the row of each value through the same HistoryListRows, so both have to be
 * given matching rows. Record columns run backwards: k = 0 is the rightmost. RowsInView is taken
 * before a refill and BringBack is called after it, because clearing the list loses the scroll
 * position.
 */
#include "historylist.h"

#include "core/history/historylistrows.h"
#include "core/protocol/latin1.h"
#include "core/reads/logrecord.h"

#include <QHeaderView>
#include <QScrollBar>

#include <VireloomUdp.h>

#include <algorithm>
#include <string>

namespace vireloom {

namespace {

constexpr int kNameColumnWidth = 80;
constexpr int kRecordColumnWidth = 60;
const QString kNoRecord = QStringLiteral("---");

} // namespace

HistoryList::HistoryList(QWidget* parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("historyList"));
    setRootIsDecorated(false);
    // RowsInView divides the viewport height by the height of a single row, which needs all rows
    // to be equally high.
    setUniformRowHeights(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setFrameShape(QFrame::StyledPanel);
    header()->setStretchLastSection(false);
    ResetColumns();
}

void HistoryList::ResetColumns()
{
    clear();
    setColumnCount(3 + kRecordColumns);
    setHeaderLabels({QStringLiteral("Module"), QStringLiteral("Type"), QStringLiteral("Variable"), kNoRecord, kNoRecord,
                     kNoRecord, kNoRecord});
    for (int column = 0; column < 3; ++column)
        setColumnWidth(column, kNameColumnWidth);
    // RecordColumn(0) is 3 + 4 - 1 - 0 = 6 and RecordColumn(3) is 3, so the loop sizes columns 6
    // down to 3.
    for (int k = 0; k < kRecordColumns; ++k)
        setColumnWidth(RecordColumn(k), kRecordColumnWidth);
}

void HistoryList::SetRows(const HistoryListRows& rows)
{
    // Deletes the old items with their record cells; the column headers keep their texts.
    clear();
    QList<QTreeWidgetItem*> items;
    for (const HistoryListRow& row : rows.Rows())
        items.append(new QTreeWidgetItem(
            {latin1(row.module), QString::fromLatin1(row.type.c_str()), latin1(row.variable)}));
    addTopLevelItems(items);
}

void HistoryList::SetRecordHeader(int k, const QString& text)
{
    headerItem()->setText(RecordColumn(k), text);
    headerItem()->setTextAlignment(RecordColumn(k), Qt::AlignLeft | Qt::AlignVCenter);
    setColumnWidth(RecordColumn(k), kRecordColumnWidth);
}

void HistoryList::ShowRecord(int k, const LogRecord& record, const HistoryListRows& rows)
{
    // Both parts are padded to two digits: hour 7 and minute 5 give "07:05".
    SetRecordHeader(k, QStringLiteral("%1:%2").arg(record.hour, 2, 10, QLatin1Char('0')).arg(record.minute, 2, 10,
                                                                                              QLatin1Char('0')));
    const int count = static_cast<int>(record.values.size());
    for (int j = 0; j < count; ++j) {
        // A value without a row, or with a row the list does not hold, is skipped.
        QTreeWidgetItem* item = rows.RowOf(j) < 0 ? nullptr : topLevelItem(rows.RowOf(j));
        if (item == nullptr)
            continue;
        std::string text;
        Udp_GetValueStr(text, record.values[static_cast<size_t>(j)]);
        item->setText(RecordColumn(k), latin1(text));
    }
}

void HistoryList::ShowMissingRecord(int k, const HistoryListRows& rows)
{
    SetRecordHeader(k, kNoRecord);
    // The smaller count keeps the index valid in both the rows and the list when they differ in
    // length.
    const int count = std::min(static_cast<int>(rows.Rows().size()), topLevelItemCount());
    for (int r = 0; r < count; ++r)
        if (rows.Rows()[static_cast<size_t>(r)].logged >= 0)
            topLevelItem(r)->setText(RecordColumn(k), QString());
}

HistoryList::View HistoryList::RowsInView() const
{
    const QModelIndex top = indexAt(QPoint(0, 0));
    View view;
    view.top = top.isValid() ? top.row() : 0;
    // In an empty list sizeHintForRow gives -1; the floor of 1 prevents a division by zero or a
    // negative height. With top row 10, a viewport of 200 and rows of 20, the last row is 10 + 10
    // - 1 = 19.
    const int rowHeight = std::max(1, top.isValid() ? visualRect(top).height() : sizeHintForRow(0));
    view.last = std::min(view.top + std::max(viewport()->height() / rowHeight, 1) - 1, topLevelItemCount());
    return view;
}

void HistoryList::BringBack(const View& view)
{
    // The top row is scrolled to first and the last row second, so that both end up in view. A row
    // that no longer exists gives no item and is passed over.
    for (int row : {view.top, view.last})
        if (QTreeWidgetItem* item = topLevelItem(row))
            scrollToItem(item);
}

} // namespace vireloom
