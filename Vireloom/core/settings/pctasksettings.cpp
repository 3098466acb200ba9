#include "pctasksettings.h"

#include <algorithm>
#include <array>

namespace vireloom {

int PcTaskSettings::guardedDataLogInterval() const
{
    return std::clamp(logInterval, 1, 60);
}

int PcTaskSettings::guardedFileHour() const
{
    return fileHour >= 0 && fileHour <= 23 ? fileHour : 0;
}

// The option dialogs offer only these periods; anything else (0 would divide by zero in the slot
// rule) is treated as they treat it, as a day.
int PcTaskSettings::guardedPeriod(int hours)
{
    static constexpr std::array<int, 8> offered{1, 2, 3, 4, 6, 8, 12, 24};
    return std::find(offered.begin(), offered.end(), hours) != offered.end() ? hours : 24;
}

} // namespace vireloom
