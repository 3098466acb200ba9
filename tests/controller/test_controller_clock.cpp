// The clock panel's arithmetic: a reading (request 8) into the pickers' local date-time, and the
// pickers back into the numbers of request 9.
#include "core/controller/controllerclock.h"
#include "core/protocol/controllerreplies.h"
#include "core/protocol/controllerrequests.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vireloom;

namespace {

struct ReadCase {
    const char* name;
    const char* reply;
    std::optional<QDateTime> shown; ///< nothing: the reply is refused
};

QDateTime at(int year, int month, int day, int hour, int minute, int second)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second));
}

// Takes the path of a real reply: parse, then convert. Nothing comes back only when the parser
// refuses the text; numbers out of range are still converted.
std::optional<QDateTime> shownFor(const char* reply)
{
    const auto reading = ControllerReplies::parseClock(reply);
    if (!reading)
        return std::nullopt;
    return ControllerClock::FromReading(*reading);
}

struct WriteCase {
    const char* name;
    QDate date;
    QTime time;
    const char* request;
};

} // namespace

TEST(ControllerClock, ReadingIsLimitedAndRunsOnIntoTheNextMonth)
{
    // Each field is limited to its own range first, and only then does a day beyond the month's
    // end run on. In the first case 25:61:-3 becomes 23:59:00, and 31 February 2024, with 29 days
    // in the month, becomes 2 March. A day of 0 is raised to 1 rather than counted back into the
    // month before.
    const ReadCase cases[] = {
        {"fields limited, 31 February runs on", "<2024 2 31 6 25 61 -3>", at(2024, 3, 2, 23, 59, 0)},
        {"31 February of a common year", "<2023 2 31 1 0 0 0>", at(2023, 3, 3, 0, 0, 0)},
        {"31 April", "<2024 4 31 1 8 0 0>", at(2024, 5, 1, 8, 0, 0)},
        {"month and day below their ranges", "<2024 0 0 1 0 0 0>", at(2024, 1, 1, 0, 0, 0)},
        {"month above its range", "<2024 13 5 1 12 0 0>", at(2024, 12, 5, 12, 0, 0)},
        {"day of the week not used", "<2024 3 5 99 14 7 9>", at(2024, 3, 5, 14, 7, 9)},
        {"a year before 1970", "<1969 7 20 1 20 17 40>", at(1969, 7, 20, 20, 17, 40)},
        {"a year the pickers cannot reach is kept at their last", "<65535 12 31 1 23 59 59>",
         at(9999, 12, 31, 23, 59, 59)},
        {"a negative year is kept at their first", "<-5 1 1 1 0 0 0>", at(100, 1, 1, 0, 0, 0)},
        {"huge numbers saturate and are limited", "<99999999999999999999 99999999999 5 1 0 0 0>",
         at(9999, 12, 5, 0, 0, 0)},
        {"trailing garbage after seven numbers", "<2024 2 3 1 2 3 4 x>", at(2024, 2, 3, 2, 3, 4)},
        {"six numbers", "<2024 2 3 1 2 3>", std::nullopt},
        {"eight numbers", "<2024 2 3 1 2 3 4 5>", std::nullopt},
        {"garbage inside", "<2024 2 3 1 2x 3 4>", std::nullopt},
        {"not a reading", "<OK>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(shownFor(c.reply), c.shown) << c.name;
}

// Holds only when the local time zone of the process is Europe/Berlin. In a zone without this
// change 02:30 exists and would stay as it is.
TEST(ControllerClock, TheSkippedHourOfSummerTimeMovesOn)
{
    // Europe/Berlin skips 02:00 to 03:00 on 31 March 2024.
    const QDateTime shown = *shownFor("<2024 3 31 1 2 30 0>");
    EXPECT_TRUE(shown.isValid());
    EXPECT_EQ(shown, at(2024, 3, 31, 3, 30, 0));
    // The hour that repeats in autumn is a time like any other.
    EXPECT_EQ(shownFor("<2024 10 27 1 2 30 0>")->time(), QTime(2, 30, 0));
}

TEST(ControllerClock, WrittenAsYearsSince2000WithSundayFirst)
{
    // Qt numbers the days from Monday as 1 to Sunday as 7, the request from Sunday as 1 to
    // Saturday as 7: Tuesday goes from 2 to 3, Sunday from 7 to 1. The year is sent minus 2000
    // without a limit, so 1999 gives -1.
    const WriteCase cases[] = {
        {"a Tuesday", QDate(2024, 3, 5), QTime(14, 7, 9), "<9 24 3 5 3 14 7 9 >"},
        {"a Sunday", QDate(2006, 4, 2), QTime(14, 5, 9), "<9 6 4 2 1 14 5 9 >"},
        {"a Saturday of the year 2000", QDate(2000, 1, 1), QTime(0, 0, 0), "<9 0 1 1 7 0 0 0 >"},
        {"a Monday before 2000 goes out as it is", QDate(1999, 12, 27), QTime(23, 59, 59),
         "<9 -1 12 27 2 23 59 59 >"},
    };
    // Compares the whole request text, so number order, missing zero padding and the space before
    // the bracket are checked too.
    for (const auto& c : cases)
        EXPECT_EQ(ControllerRequests::writeClock(ControllerClock::ToReading(c.date, c.time)), c.request) << c.name;
}
