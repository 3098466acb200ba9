#include "systemclock.h"

#include <ctime>

namespace vireloom {

/// \brief The current time in whole seconds since 1970.
std::int64_t SystemClock::now() const
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace vireloom
