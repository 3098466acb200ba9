#include "localtime.h"

#include <ctime>

namespace vireloom {

/// \brief Breaks the stamp down with the re-entrant C library call, safe on every thread.
LocalTime LocalTime::of(std::int64_t stamp)
{
    const auto seconds = static_cast<std::time_t>(stamp);
    std::tm parts{};
    localtime_r(&seconds, &parts);
    LocalTime local;
    local.year = parts.tm_year + 1900;
    local.month = parts.tm_mon + 1;
    local.day = parts.tm_mday;
    local.weekday = parts.tm_wday;
    local.hour = parts.tm_hour;
    local.minute = parts.tm_min;
    local.second = parts.tm_sec;
    return local;
}

} // namespace vireloom
