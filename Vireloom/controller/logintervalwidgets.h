#pragma once
// The logging interval box of the configuration dialogs: the interval combo box (item i is
// interval index i, nothing shown until the controller told its interval) and the label of the
// capacity text below it. Each dialog places them and says what a choice does.

class QComboBox;
class QLabel;
class QWidget;

namespace vireloom {

/// \brief The combo box "intervalCombo" with the eight intervals, none selected.
QComboBox* NewIntervalCombo(QWidget* parent);
/// \brief The label "capacityText", three lines high, for the capacity text.
QLabel* NewCapacityLabel(QWidget* parent);

} // namespace vireloom
