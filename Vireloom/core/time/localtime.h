#pragma once

#include <cstdint>

namespace vireloom {

/// \brief A stamp broken down into the local calendar (the time zone of the process).
struct LocalTime {
    int year = 1970;
    int month = 1;   ///< 1 to 12
    int day = 1;     ///< 1 to 31
    int weekday = 4; ///< 0 Sunday to 6 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;

    /// \brief The local breakdown of a stamp (seconds since 1970).
    static LocalTime of(std::int64_t stamp);
};

} // namespace vireloom
