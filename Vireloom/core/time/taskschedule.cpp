#include "taskschedule.h"

#include "core/settings/pctasksettings.h"

namespace vireloom {

namespace {

constexpr std::int64_t secondsPerDay = 86400;

bool slotRuleHolds(std::int64_t elapsed, const TaskSchedule::Inputs& inputs)
{
    const int period = PcTaskSettings::guardedPeriod(inputs.periodHours);
    const std::int64_t minutesWithinDay = (elapsed % secondsPerDay) / 60;
    return inputs.localMinute >= 0 && inputs.localMinute <= 3 && inputs.localHour % period == 0
           && minutesWithinDay > 3;
}

} // namespace

TaskSchedule::Outcome TaskSchedule::evaluate(State state, const Inputs& inputs)
{
    if (state.immediateRequest) {
        state.immediateRequest = false;
        return {true, state};
    }
    const std::int64_t elapsed = inputs.now - state.base;
    // A clock set back behind the base would silence the task until it caught up: start afresh.
    if (elapsed < 0) {
        state.base = inputs.now;
        return {false, state};
    }
    if (inputs.alarm && elapsed >= alarmRepeatSeconds) {
        state.base = inputs.now;
        return {true, state};
    }
    if (!inputs.periodicOn)
        return {false, state};
    // The day rule re-bases on now: re-basing an hour short would resend every hour for a day.
    if (elapsed >= secondsPerDay || slotRuleHolds(elapsed, inputs)) {
        state.base = inputs.now;
        return {true, state};
    }
    return {false, state};
}

} // namespace vireloom
