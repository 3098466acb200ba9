/*
 * Shows the variables of the data-logging dialog as a flat table in a tree widget. Show rebuilds
 * the headings and the rows from the caller's vector, and ShowLogged later changes a single cell.
 * One top-level item stands for one vector entry, separators included, so the row number sent with
 * a double-click also indexes that vector and fits ShowLogged.
 */
#include "loggedvariablelist.h"

#include <QHeaderView>

#include "core/logging/loggedvariableselection.h"
#include "core/protocol/latin1.h"

namespace vireloom {

namespace {

struct ColumnHeading {
    const char* text;
    int width;
};

// The entries must stand in the order of the column numbers in LoggedVariableSelection. Show reads
// this table up to ColumnCount, so it needs at least that many entries.
constexpr ColumnHeading kColumns[] = {
    {"I/O Module", 110}, {"Variable", 110}, {"Type", 50}, {"Used", 60}, {"Logged", 60},
};

QString loggedText(bool logged)
{
    return logged ? QStringLiteral("yes") : QString();
}

} // namespace

LoggedVariableList::LoggedVariableList(QWidget* parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("variableList"));
    setRootIsDecorated(false);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setAllColumnsShowFocus(true);
    // The five columns fit the dialog's least width; the last one takes what is left.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item, int column) {
        emit cellDoubleClicked(indexOfTopLevelItem(item), column);
    });
}

void LoggedVariableList::Show(const std::vector<LoggedVariableRow>& rows)
{
    clear();
    setColumnCount(LoggedVariableSelection::ColumnCount);
    QStringList headings;
    for (const ColumnHeading& column : kColumns)
        headings.append(QString::fromLatin1(column.text));
    setHeaderLabels(headings);
    for (int column = 0; column < LoggedVariableSelection::ColumnCount; ++column)
        header()->resizeSection(column, kColumns[column].width);

    QList<QTreeWidgetItem*> items;
    for (const LoggedVariableRow& row : rows) {
        auto* item = new QTreeWidgetItem;
        // A separator stays in the list as an item without text; leaving it out would shift the
        // row numbers of the rows after it.
        if (!row.IsSeparator()) {
            item->setText(LoggedVariableSelection::ModuleColumn, latin1(row.moduleName));
            item->setText(LoggedVariableSelection::VariableColumn, latin1(row.variable));
            item->setText(LoggedVariableSelection::TypeColumn,
                          row.output ? QStringLiteral("output") : QStringLiteral("input"));
            item->setText(LoggedVariableSelection::UsedColumn,
                          row.used ? QStringLiteral("used") : QStringLiteral("not used"));
            item->setText(LoggedVariableSelection::LoggedColumn, loggedText(row.logged));
        }
        items.append(item);
    }
    // The tree takes ownership of the items here, and a later clear() deletes them.
    addTopLevelItems(items);
}

void LoggedVariableList::ShowLogged(int row, bool logged)
{
    // topLevelItem gives null for a row outside the list, and the call then changes nothing.
    if (QTreeWidgetItem* item = topLevelItem(row))
        item->setText(LoggedVariableSelection::LoggedColumn, loggedText(logged));
}

} // namespace vireloom
