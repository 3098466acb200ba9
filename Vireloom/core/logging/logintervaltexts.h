#pragma once
// What the data-logging boxes of the configuration dialogs show: the items of the interval combo
// box, whose position is the interval index of the controller's log flags, and the capacity text
// as a label shows it.

#include <QString>
#include <QStringList>

namespace vireloom {

/// \brief "Stop", " 5 min", ... "120 min": item i is interval index i.
const QStringList& LogIntervalTexts();

/// \brief The capacity text with its CR LF line ends as LF, which is where a label breaks lines.
QString CapacityLabelText(QString capacityText);

} // namespace vireloom
