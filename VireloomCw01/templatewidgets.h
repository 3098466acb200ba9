#pragma once
// The controls every page of the template builds alike.

#include <QString>
#include <QStringList>

class QListWidget;
class QPushButton;
class QWidget;

namespace vireloom {

/// \brief A list box of extended selection.
QListWidget* NewListBox(const QString& name, QWidget* parent = nullptr);
/// \brief A push button that Enter does not press.
QPushButton* NewButton(const QString& text, const QString& name, QWidget* parent = nullptr);
/// \brief Empties a sorted list box and adds every name where it sorts, letter case ignored.
void ShowSorted(QListWidget* list, const QStringList& names);

} // namespace vireloom
