/*
 * Creates the pages' list boxes and buttons under given object names, and refills lists item by
 * item through the shared sorted insertion.
 */
#include "templatewidgets.h"

#include <QListWidget>
#include <QPushButton>

#include "widgets/movelistboxselection.h"

namespace vireloom {

QListWidget* NewListBox(const QString& name, QWidget* parent)
{
    auto* list = new QListWidget(parent);
    list->setObjectName(name);
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    return list;
}

QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    // Qt makes push buttons in a dialog auto-default, which would let Enter press them.
    button->setAutoDefault(false);
    return button;
}

void ShowSorted(QListWidget* list, const QStringList& names)
{
    list->clear();
    for (const QString& name : names)
        AddSortedItem(list, name);
}

} // namespace vireloom
