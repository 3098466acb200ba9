#pragma once

#include <QString>

#include "localtime.h"

namespace vireloom {

/// \brief The date and time texts of the event log, the data log and the status lines, always with
/// English day and month names whatever the user's locale.
class EnglishTime {
public:
    /// \brief "%A, %B %d, %Y %H:%M " (event-log entries).
    static QString eventStamp(const LocalTime& time);
    /// \brief "%A, %B %d, %Y %H:%M, " (a status line built for the current time).
    static QString statusDateNow(const LocalTime& time);
    /// \brief "%A, %B, %d, %Y, %H:%M, " (a status line stamped with a data-log run's time).
    static QString statusDateRun(const LocalTime& time);
    /// \brief "_%B_%d_%Y" (the date part of a data-log file name).
    static QString fileDate(const LocalTime& time);

    static QString weekdayName(int weekday);
    static QString monthName(int month);
};

} // namespace vireloom
