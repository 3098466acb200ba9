/*
 * Treats the task as pending while its due count is ahead of its done count; schedule() raises the
 * first and finishSend() lets the second catch up.
 */
#include "pctaskschedule.h"

#include <algorithm>

namespace vireloom {

void PcTaskSchedule::resetBase(std::int64_t base)
{
    std::lock_guard lock(m_mutex);
    m_state.base = base;
}

void PcTaskSchedule::requestNow()
{
    std::lock_guard lock(m_mutex);
    m_state.immediateRequest = true;
}

bool PcTaskSchedule::schedule(const TaskSchedule::Inputs& inputs)
{
    std::lock_guard lock(m_mutex);
    const TaskSchedule::Outcome outcome = TaskSchedule::evaluate(m_state, inputs);
    m_state = outcome.state;
    if (outcome.due)
        ++m_dueCount;
    return outcome.due;
}

std::optional<std::uint64_t> PcTaskSchedule::pendingSend() const
{
    std::lock_guard lock(m_mutex);
    if (m_dueCount == m_doneCount)
        return std::nullopt;
    return m_dueCount;
}

void PcTaskSchedule::finishSend(std::uint64_t dueCount)
{
    std::lock_guard lock(m_mutex);
    // If the count reached 3 during a send for 2, done becomes 2 and the task stays pending. The
    // bounds keep done from falling back or passing the due count.
    m_doneCount = std::max(m_doneCount, std::min(dueCount, m_dueCount));
}

bool PcTaskSchedule::isPending() const
{
    return pendingSend().has_value();
}

} // namespace vireloom
