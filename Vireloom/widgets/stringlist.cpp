#include "stringlist.h"

#include <QComboBox>
#include <QListWidget>

namespace vireloom {

/// \brief Empties the combo box and adds every text in order, none selected; returns the count.
int StringList::ToComboBox(QComboBox* comboBox) const
{
    comboBox->clear();
    comboBox->addItems(*this);
    comboBox->setCurrentIndex(-1);
    return comboBox->count();
}

/// \brief Index of the first text equal to the given one (case matters), or -1.
int StringList::Find(const QString& text) const
{
    return int(indexOf(text));
}

/// \brief Replaces the texts by the list box's items in their order; returns the count.
int StringList::FromListBox(const QListWidget* listBox)
{
    clear();
    for (int row = 0; row < listBox->count(); ++row)
        append(listBox->item(row)->text());
    return int(size());
}

/// \brief Empties the list box and adds every text in order; returns the count.
int StringList::ToListBox(QListWidget* listBox) const
{
    listBox->clear();
    listBox->addItems(*this);
    return listBox->count();
}

} // namespace vireloom
