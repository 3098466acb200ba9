/*
 * Moves or copies selected list box items, with the order and the duplicate test taken from
 * GraphVariableRules.
 */
#include "movelistboxselection.h"

#include "core/history/graphvariablerules.h"

#include <QListWidget>

#include <algorithm>
#include <vector>

namespace vireloom {

namespace {

QStringList Texts(const QListWidget* list)
{
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts.append(list->item(row)->text());
    return texts;
}

// Ascending row numbers, cut off at kMaxMoved; the removal in MoveListBoxSelection relies on that
// order.
std::vector<int> SelectedRows(const QListWidget* list)
{
    std::vector<int> rows;
    for (int row = 0; row < list->count() && rows.size() < GraphVariableRules::kMaxMoved; ++row) {
        if (list->item(row)->isSelected())
            rows.push_back(row);
    }
    return rows;
}

} // namespace

void AddSortedItem(QListWidget* list, const QString& text)
{
    list->insertItem(GraphVariableRules::SortedPosition(Texts(list), text), text);
}

int MoveListBoxSelection(QListWidget* destination, QListWidget* source, bool remove)
{
    const auto mode = source->selectionMode();
    if (mode != QAbstractItemView::ExtendedSelection && mode != QAbstractItemView::MultiSelection)
        return 0;
    const std::vector<int> rows = SelectedRows(source);
    for (int row : rows) {
        QListWidgetItem* item = source->item(row);
        // A text the destination already holds is not added again, yet it still counts and still
        // leaves source when remove is set.
        if (!GraphVariableRules::Holds(Texts(destination), item->text()))
            AddSortedItem(destination, item->text());
        if (!remove)
            item->setSelected(false);
    }
    // Only what was taken leaves the source: a selection beyond the limit stays where it is.
    if (remove) {
        // From the last row up, so lower numbers stay valid: of rows 1 and 3, 3 goes first.
        // takeItem hands over ownership, hence the delete.
        for (auto row = rows.rbegin(); row != rows.rend(); ++row)
            delete source->takeItem(*row);
    }
    return static_cast<int>(rows.size());
}

} // namespace vireloom
