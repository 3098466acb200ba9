#include "appsettings.h"

#include <algorithm>
#include <array>

namespace vireloom {

int AppSettings::guardedRemoteIoPollInterval() const
{
    return remoteIoPollInterval > 0 ? remoteIoPollInterval : 60;
}

int AppSettings::guardedDataLogInterval() const
{
    return std::clamp(dataLogInterval, 1, 60);
}

int AppSettings::guardedFileHour() const
{
    return fileHour >= 0 && fileHour <= 23 ? fileHour : 0;
}

int AppSettings::guardedEmailPeriod() const
{
    return guardedPeriod(emailPeriod);
}

int AppSettings::guardedPublishPeriod() const
{
    return guardedPeriod(publishPeriod);
}

// The option dialogs offer only these periods; anything else (0 would divide by zero in the slot
// rule) is treated as they treat it, as a day.
int AppSettings::guardedPeriod(int hours)
{
    static constexpr std::array<int, 8> offered{1, 2, 3, 4, 6, 8, 12, 24};
    return std::find(offered.begin(), offered.end(), hours) != offered.end() ? hours : 24;
}

} // namespace vireloom
