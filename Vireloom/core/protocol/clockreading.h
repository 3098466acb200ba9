#pragma once

namespace vireloom {

/// A controller's clock as request 8 reads it and request 9 sets it (local time).
struct ClockReading {
    int year = 2000;     ///< the full calendar year
    int month = 1;       ///< 1 to 12
    int day = 1;         ///< 1 to 31
    int dayOfWeek = 1;   ///< 1 Sunday to 7 Saturday
    int hour = 0;
    int minute = 0;
    int second = 0;
};

} // namespace vireloom
