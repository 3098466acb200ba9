#pragma once

#include <cstdint>

namespace vireloom {

/// \brief The rules that decide when a periodic PC task (web publishing, e-mail) is due: a pure
/// function of the time, the task's state, the alarm and the settings.
class TaskSchedule {
public:
    struct State {
        bool immediateRequest = false;
        std::int64_t base = 0; ///< the time base: when the task was last scheduled
    };
    struct Inputs {
        std::int64_t now = 0;
        int localHour = 0;
        int localMinute = 0;
        bool alarm = false;
        bool periodicOn = false;
        int periodHours = 24; ///< any value; one the dialogs do not offer counts as 24
    };
    struct Outcome {
        bool due = false;
        State state;
    };

    /// \brief Applies, in order, the immediate request, the alarm rule (11 minutes), the periodic
    /// switch, the day rule and the slot rule (minute 0 to 3 of an hour that is a multiple of the
    /// period, more than 3 minutes after the base).
    static Outcome evaluate(State state, const Inputs& inputs);

    static constexpr std::int64_t alarmRepeatSeconds = 11 * 60;
};

} // namespace vireloom
