#include "clistctrlremoteio.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace vireloom {

CListCtrlRemoteIO::CListCtrlRemoteIO(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("CListCtrlRemoteIO"));
    setColumnCount(ColumnCount);
    setHeaderLabels({QStringLiteral("Module"), QStringLiteral("I/O"), QStringLiteral("Variable"),
                     QStringLiteral("Data"), QStringLiteral("Remarks")});
    const int widths[ColumnCount] = {80, 120, 60, 60, 180};
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, widths[column]);
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setAllColumnsShowFocus(true);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void CListCtrlRemoteIO::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        // The owner's menu acts on the selected tab, not on a row, so the list's own handling is skipped.
        event->accept();
        emit listContextMenu(event->globalPosition().toPoint());
        return;
    }
    QTreeWidget::mousePressEvent(event);
}

} // namespace vireloom
