#pragma once

class QListWidget;
class QString;

namespace vireloom {

/// \brief Adds the selected items of source to destination, each text once (letter case ignored),
/// sorted in; without remove they are deselected in source, with it taken out of source. Returns the
/// number of selected items (at most 256 are taken); 0 for a source without multiple selection.
int MoveListBoxSelection(QListWidget* destination, QListWidget* source, bool remove);

/// \brief Inserts the text where a sorted list box puts it, letter case ignored.
void AddSortedItem(QListWidget* list, const QString& text);

} // namespace vireloom
