/*
 * Formats broken-down local times into fixed English texts from built-in name tables, without
 * asking the locale. The public stamps share the same helpers for padding and clock time, and
 * differ only in their separators and in whether the time of day is included.
 */
#include "englishtime.h"

#include <array>

namespace vireloom {

namespace {

QString twoDigits(int value)
{
    // Pads to two places with a zero: 6 gives "06", 14 stays "14".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

QString clockText(const LocalTime& time)
{
    return twoDigits(time.hour) + QLatin1Char(':') + twoDigits(time.minute);
}

} // namespace

/// \brief The full English weekday name, 0 being Sunday.
QString EnglishTime::weekdayName(int weekday)
{
    static const std::array<const char*, 7> names{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
    // The remainder keeps large values in the table, so 7 is Sunday again; a negative one makes
    // at() throw.
    return QString::fromLatin1(names.at(static_cast<size_t>(weekday % 7)));
}

/// \brief The full English month name, 1 being January.
QString EnglishTime::monthName(int month)
{
    static const std::array<const char*, 12> names{"January", "February", "March",     "April",
                                                   "May",     "June",     "July",      "August",
                                                   "September", "October", "November", "December"};
    // Adding 11 shifts January to index 0 without going negative for month 0: 1 gives 0, and 12
    // gives 23 % 12 = 11, December.
    return QString::fromLatin1(names.at(static_cast<size_t>((month + 11) % 12)));
}

/// \brief "Monday, March 06, 2006 14:30 ".
QString EnglishTime::eventStamp(const LocalTime& time)
{
    // Each arg() call fills the lowest markers still open, so the year has to come before the
    // clock text.
    return QStringLiteral("%1, %2 %3, %4 %5 ")
        .arg(weekdayName(time.weekday), monthName(time.month), twoDigits(time.day))
        .arg(time.year)
        .arg(clockText(time));
}

/// \brief "Monday, March 06, 2006 14:30, ".
QString EnglishTime::statusDateNow(const LocalTime& time)
{
    return QStringLiteral("%1, %2 %3, %4 %5, ")
        .arg(weekdayName(time.weekday), monthName(time.month), twoDigits(time.day))
        .arg(time.year)
        .arg(clockText(time));
}

/// \brief "Monday, March, 06, 2006, 14:30, ".
QString EnglishTime::statusDateRun(const LocalTime& time)
{
    return QStringLiteral("%1, %2, %3, %4, %5, ")
        .arg(weekdayName(time.weekday), monthName(time.month), twoDigits(time.day))
        .arg(time.year)
        .arg(clockText(time));
}

/// \brief "_March_06_2006".
QString EnglishTime::fileDate(const LocalTime& time)
{
    // Without the time of day, all stamps of one date give the same text.
    return QStringLiteral("_%1_%2_%3").arg(monthName(time.month), twoDigits(time.day)).arg(time.year);
}

} // namespace vireloom
