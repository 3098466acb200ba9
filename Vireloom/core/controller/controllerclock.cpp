#include "controllerclock.h"

#include <algorithm>

namespace vireloom {

QDateTime ControllerClock::FromReading(const ClockReading& reading)
{
    const int year = std::clamp(reading.year, FirstDate().year(), LastDate().year());
    const QDate date = QDate(year, reading.month, 1).addDays(reading.day - 1);
    const QTime time(reading.hour, reading.minute, reading.second);
    const QDateTime local(date, time);
    if (local.isValid())
        return local;
    // A time the clocks skip at the start of summer time: counted on from midnight, as mktime does.
    return QDateTime(date, QTime(0, 0)).addSecs(QTime(0, 0).secsTo(time));
}

ClockReading ControllerClock::ToReading(const QDate& date, const QTime& time)
{
    ClockReading reading;
    reading.year = date.year();
    reading.month = date.month();
    reading.day = date.day();
    reading.dayOfWeek = date.dayOfWeek() % 7 + 1; // Qt counts Monday 1 to Sunday 7
    reading.hour = time.hour();
    reading.minute = time.minute();
    reading.second = time.second();
    return reading;
}

} // namespace vireloom
