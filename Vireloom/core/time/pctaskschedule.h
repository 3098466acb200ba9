#pragma once

#include <cstdint>
#include <mutex>
#include <optional>

#include "taskschedule.h"

namespace vireloom {

/// \brief One PC task's schedule state (web publishing or e-mail), shared by the schedule loop,
/// the "now" buttons and the sending thread under one lock. Every time the task becomes due a
/// counter moves on; a send clears only what it started with, so a due that arrives while a send
/// runs is sent again rather than lost.
class PcTaskSchedule {
public:
    /// \brief Sets the time base (start-up: a day back, so the task counts as overdue).
    void resetBase(std::int64_t base);
    /// \brief The user asked for the task now.
    void requestNow();
    /// \brief Evaluates the rules; true when the task became due.
    bool schedule(const TaskSchedule::Inputs& inputs);
    /// \brief The due count to send for, when the task is due.
    std::optional<std::uint64_t> pendingSend() const;
    /// \brief The send for that due count ended (sent, or given up).
    void finishSend(std::uint64_t dueCount);
    bool isPending() const;

private:
    mutable std::mutex m_mutex;
    TaskSchedule::State m_state;
    std::uint64_t m_dueCount = 0;
    std::uint64_t m_doneCount = 0;
};

} // namespace vireloom
