/*
 * Builds the interval combo box and the capacity label, both owned by the given parent.
 */
#include "logintervalwidgets.h"

#include <QComboBox>
#include <QLabel>

#include "core/logging/logintervaltexts.h"

namespace vireloom {

QComboBox* NewIntervalCombo(QWidget* parent)
{
    auto* interval = new QComboBox(parent);
    interval->setObjectName(QStringLiteral("intervalCombo"));
    interval->addItems(LogIntervalTexts());
    // Adding items to an empty combo box selects the first, which would look like an interval the
    // controller had reported.
    interval->setCurrentIndex(-1);
    return interval;
}

QLabel* NewCapacityLabel(QWidget* parent)
{
    auto* capacity = new QLabel(parent);
    capacity->setObjectName(QStringLiteral("capacityText"));
    capacity->setTextFormat(Qt::PlainText);
    // Reserving three lines keeps the layout steady while the text is empty or short.
    capacity->setMinimumHeight(capacity->fontMetrics().lineSpacing() * 3);
    capacity->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return capacity;
}

} // namespace vireloom
