/*
 * Converts between combo positions and hours through one ordered table, so position 4 and 6 hours
 * belong together.
 */
#include "taskperiods.h"

#include <array>

namespace vireloom {

namespace {
constexpr std::array<int, 8> Hours{1, 2, 3, 4, 6, 8, 12, 24};
} // namespace

void TaskPeriods::fill(QComboBox& combo)
{
    for (const int hours : Hours)
        combo.addItem(QString::number(hours));
}

int TaskPeriods::indexOf(int hours)
{
    for (size_t i = 0; i < Hours.size(); ++i) {
        if (Hours[i] == hours)
            return static_cast<int>(i);
    }
    return -1;
}

int TaskPeriods::hoursAt(int index, int fallback)
{
    // Covers -1, the index of a combo without a selection.
    return index >= 0 && index < static_cast<int>(Hours.size()) ? Hours[static_cast<size_t>(index)] : fallback;
}

} // namespace vireloom
