#pragma once
// The clock arithmetic of the controller clock panel, on Qt's date types: any year the pickers can
// show works, years before 1970 included, which a time_t-based local time could not hold.

#include <QDate>
#include <QDateTime>
#include <QTime>

#include "core/protocol/clockreading.h"

namespace vireloom {

/// \brief Between a controller's clock reading (requests 8 and 9) and the panel's local date-time.
class ControllerClock {
public:
    /// The first and last day the pickers can show; a reading's year is kept within them.
    static QDate FirstDate() { return QDate(100, 1, 1); }
    static QDate LastDate() { return QDate(9999, 12, 31); }

    /// \brief The local date-time of a reading whose fields are already limited to their ranges: a
    /// day beyond the end of its month runs on into the next month, a time in a daylight-saving
    /// gap moves on by the gap, and the year stays within the pickers' range.
    static QDateTime FromReading(const ClockReading& reading);

    /// \brief The reading that request 9 writes: the calendar date of \a date, the time of day of
    /// \a time, the day of the week counted 1 for Sunday to 7 for Saturday.
    static ClockReading ToReading(const QDate& date, const QTime& time);
};

} // namespace vireloom
