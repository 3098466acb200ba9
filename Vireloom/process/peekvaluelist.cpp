/*
 * Displays parsed peek rows in a read-only table, with section headers and values as separate
 * rows. ShowParse rebuilds the rows, and SetValueCells later changes a single row in place; both
 * write through setCell.
 */
#include "peekvaluelist.h"

#include "core/process/parametertext.h"
#include "core/process/peekparse.h"
#include "core/protocol/latin1.h"

#include <QFontDatabase>
#include <QHeaderView>

namespace vireloom {

namespace {

// Follows the order of the header labels in ResetColumns.
enum Column { TypeColumn, NameColumn, ValueColumn, HexadecimalColumn, ColumnCount };
constexpr int kColumnWidth = 80;

} // namespace

PeekValueList::PeekValueList(QWidget* parent)
    : QTableWidget(parent)
{
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setShowGrid(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    // Values are padded to a width: they line up only in a fixed-pitch font.
    setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    ResetColumns();
}

void PeekValueList::ResetColumns()
{
    // Clearing also removes the header texts, so the labels are set again once the columns exist.
    clear();
    setRowCount(0);
    setColumnCount(ColumnCount);
    setHorizontalHeaderLabels(
        {QStringLiteral("Type"), QStringLiteral("Name"), QStringLiteral("Value"), QStringLiteral("Hexadecimal")});
    for (int column = 0; column < ColumnCount; ++column)
        setColumnWidth(column, kColumnWidth);
}

void PeekValueList::ShowParse(const PeekParse& parse, int valueWidth)
{
    setUpdatesEnabled(false);
    // Going through zero rows deletes the old items; otherwise a header row could keep the value
    // cells of the row it replaces.
    setRowCount(0);
    setRowCount(static_cast<int>(parse.rows.size()));
    for (int row = 0; row < rowCount(); ++row) {
        const PeekRow& shown = parse.rows[static_cast<size_t>(row)];
        // A header row fills just the Type column, a value row the other three.
        if (shown.header) {
            setCell(row, TypeColumn, latin1(shown.section));
            continue;
        }
        setCell(row, NameColumn, latin1(shown.name));
        SetValueCells(row, ParameterText::Value(shown.value, valueWidth), ParameterText::Hexadecimal(shown.value));
    }
    // A name longer than its column is shown whole.
    for (int column : {TypeColumn, NameColumn}) {
        // Columns are widened but never narrowed here: with a width of 80, a hint of 60 changes
        // nothing and one of 130 resizes.
        if (sizeHintForColumn(column) > columnWidth(column))
            resizeColumnToContents(column);
    }
    setUpdatesEnabled(true);
}

void PeekValueList::SetValueCells(int row, const QString& value, const QString& hexadecimal)
{
    setCell(row, ValueColumn, value);
    setCell(row, HexadecimalColumn, hexadecimal);
}

void PeekValueList::setCell(int row, int column, const QString& text)
{
    // A row outside the list is ignored, so callers need not check it.
    if (row < 0 || row >= rowCount())
        return;
    // An existing item is reused; a new one passes to the table, which deletes it.
    if (QTableWidgetItem* cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

} // namespace vireloom
