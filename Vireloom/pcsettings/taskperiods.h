#pragma once

#include <QComboBox>

namespace vireloom {

/// The periods, in hours, that the option dialogs offer for e-mail and publishing.
class TaskPeriods {
public:
    /// \brief Fills the combo with "1" ... "24".
    static void fill(QComboBox& combo);
    /// \brief The combo item of a period; -1 when the period is not offered.
    static int indexOf(int hours);
    /// \brief The hours of a combo item; fallback when no item is selected.
    static int hoursAt(int index, int fallback);
};

} // namespace vireloom
