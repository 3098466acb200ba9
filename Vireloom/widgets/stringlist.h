#pragma once

#include <QStringList>

class QComboBox;
class QListWidget;

namespace vireloom {

/// \brief A list of texts that fills combo boxes, reads list boxes and finds exact matches.
class StringList : public QStringList {
public:
    using QStringList::QStringList;
    StringList(const QStringList& other) : QStringList(other) {}

    int ToComboBox(QComboBox* comboBox) const;
    int Find(const QString& text) const;
    int FromListBox(const QListWidget* listBox);
    int ToListBox(QListWidget* listBox) const;
};

} // namespace vireloom
