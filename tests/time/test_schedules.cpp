/*
 * Runs the send schedule against simulated clocks and checks the moments at which a task becomes
 * due. For the table rows, simulate calls TaskSchedule::evaluate once per second, feeds the
 * returned state into the next call, and collects each due moment as a text made by label. Two
 * single tests cover an immediate request and a clock that is set back. The last test drives
 * PcTaskSchedule, which keeps a pending send as well, in the order schedule, pendingSend,
 * finishSend.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/time/localtime.h"
#include "core/time/pctaskschedule.h"
#include "core/time/taskschedule.h"
#include "shelltestsupport.h"

namespace vireloom {
namespace {

using test::utc;

const std::int64_t day0 = utc(2006, 3, 6, 0, 0);

// The day is counted from day 6, so d0 is day0 and d1 the day after. The expected texts need
// LocalTime::of(day0) to read midnight on day 6.
std::string label(std::int64_t stamp)
{
    const LocalTime t = LocalTime::of(stamp);
    char text[32];
    std::snprintf(text, sizeof text, "d%d %02d:%02d:%02d", t.day - 6, t.hour, t.minute, t.second);
    return text;
}

struct ScheduleCase {
    const char* what;
    int periodHours;
    bool periodicOn;
    bool alarm;
    std::int64_t start;    ///< seconds after day 0
    std::int64_t duration; ///< seconds simulated, one pass a second
    std::vector<std::string> sends;
};

// The schedule loop as the program runs it: start-up sets the base a day back, then one pass a
// second; the list is every time the task became due.
std::vector<std::string> simulate(const ScheduleCase& c)
{
    TaskSchedule::State state;
    // With the base a full day back, the periodic rows are due on their first pass, as in d0
    // 10:30:00.
    state.base = day0 + c.start - 86400;
    std::vector<std::string> sends;
    // The end is not included: three hours from 10:30 stop at 13:29:59.
    for (std::int64_t now = day0 + c.start; now < day0 + c.start + c.duration; ++now) {
        const LocalTime local = LocalTime::of(now);
        TaskSchedule::Inputs inputs{now, local.hour, local.minute, c.alarm, c.periodicOn, c.periodHours};
        const TaskSchedule::Outcome outcome = TaskSchedule::evaluate(state, inputs);
        state = outcome.state;
        if (outcome.due)
            sends.push_back(label(now));
    }
    return sends;
}

class ScheduleTest : public ::testing::TestWithParam<ScheduleCase> {};

TEST_P(ScheduleTest, SendsAtTheRightTimes)
{
    EXPECT_EQ(simulate(GetParam()), GetParam().sends);
}

constexpr std::int64_t h = 3600;
constexpr std::int64_t m = 60;

// Periods of 1, 6 and 12 hours send on clock hours divisible by the period; the rows with 0, 5, 24
// or 25 send at midnight. The alarm repeats 11 minutes after the last send: with the hourly task
// on, the send at 11:00 moves the next alarm to 11:11 instead of 11:01.
INSTANTIATE_TEST_SUITE_P(
    Rules, ScheduleTest,
    ::testing::Values(
        ScheduleCase{"hourly_from_10_30", 1, true, false, 10 * h + 30 * m, 3 * h,
                     {"d0 10:30:00", "d0 11:00:00", "d0 12:00:00", "d0 13:00:00"}},
        ScheduleCase{"six_hours", 6, true, false, 10 * h + 30 * m, 14 * h,
                     {"d0 10:30:00", "d0 12:00:00", "d0 18:00:00", "d1 00:00:00"}},
        ScheduleCase{"twelve_hours", 12, true, false, 10 * h + 30 * m, 26 * h,
                     {"d0 10:30:00", "d0 12:00:00", "d1 00:00:00", "d1 12:00:00"}},
        // A daily task sends once a day: not every hour until the first midnight.
        ScheduleCase{"daily_from_10_30", 24, true, false, 10 * h + 30 * m, 40 * h,
                     {"d0 10:30:00", "d1 00:00:00", "d2 00:00:00"}},
        ScheduleCase{"daily_from_00_01", 24, true, false, 1 * m, 3 * h, {"d0 00:01:00"}},
        ScheduleCase{"period_0_as_daily", 0, true, false, 10 * h + 30 * m, 15 * h, {"d0 10:30:00", "d1 00:00:00"}},
        ScheduleCase{"period_5_as_daily", 5, true, false, 10 * h + 30 * m, 15 * h, {"d0 10:30:00", "d1 00:00:00"}},
        ScheduleCase{"period_25_as_daily", 25, true, false, 10 * h + 30 * m, 15 * h, {"d0 10:30:00", "d1 00:00:00"}},
        ScheduleCase{"alarm_with_periodic_off", 24, false, true, 10 * h + 30 * m, 30 * m,
                     {"d0 10:30:00", "d0 10:41:00", "d0 10:52:00"}},
        ScheduleCase{"alarm_with_hourly_on", 1, true, true, 10 * h + 50 * m, 25 * m,
                     {"d0 10:50:00", "d0 11:00:00", "d0 11:11:00"}},
        ScheduleCase{"periodic_off_no_alarm", 1, false, false, 10 * h, 3 * h, {}}),
    [](const ::testing::TestParamInfo<ScheduleCase>& row) { return std::string(row.param.what); });

// Alarm and periodic sending are both off, so the request alone makes the task due. The base
// stays, so a manual send does not shift the periodic ones.
TEST(Schedule, ImmediateRequestIsDueAtOnceAndKeepsTheBase)
{
    TaskSchedule::State state{true, day0};
    const TaskSchedule::Outcome outcome = TaskSchedule::evaluate(state, {day0 + 5 * m, 0, 5, false, false, 24});
    EXPECT_TRUE(outcome.due);
    EXPECT_FALSE(outcome.state.immediateRequest);
    EXPECT_EQ(outcome.state.base, day0);
}

TEST(Schedule, ClockSetBackStartsAfresh)
{
    TaskSchedule::State state{false, day0 + 12 * h};
    // Clock put back two hours, to 10:00: re-based rather than silent until 12:00.
    TaskSchedule::Outcome outcome = TaskSchedule::evaluate(state, {day0 + 10 * h, 10, 0, true, true, 1});
    EXPECT_FALSE(outcome.due);
    EXPECT_EQ(outcome.state.base, day0 + 10 * h);
    outcome = TaskSchedule::evaluate(outcome.state, {day0 + 11 * h, 11, 0, false, true, 1});
    EXPECT_TRUE(outcome.due);
}

TEST(PcTaskSchedule, DueArrivingDuringASendIsNotLost)
{
    PcTaskSchedule task;
    task.resetBase(day0);
    task.requestNow();
    EXPECT_TRUE(task.schedule({day0, 0, 0, false, false, 24}));
    const auto first = task.pendingSend();
    ASSERT_TRUE(first);
    task.requestNow(); // the user asks again while the first send runs
    EXPECT_TRUE(task.schedule({day0 + 1, 0, 0, false, false, 24}));
    // Finishing the first send must clear only that send. The request that became due at day0 + 1
    // is still open, so pendingSend gives a second one.
    task.finishSend(*first);
    const auto second = task.pendingSend();
    ASSERT_TRUE(second);
    task.finishSend(*second);
    EXPECT_FALSE(task.isPending());
}

} // namespace
} // namespace vireloom
