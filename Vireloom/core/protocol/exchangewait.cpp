#include "exchangewait.h"

#include <QCoreApplication>

#include <algorithm>

namespace vireloom {

namespace {

// While the user-interface thread waits, its pending events run at least this often.
constexpr int kEventSliceMs = 10;
// A worker's wait looks at its abort flag this often, so a stop ends it within the slice.
constexpr int kAbortSliceMs = 50;

} // namespace

WaitBudget::WaitBudget(ExchangeWait wait, int timeoutMs, const std::atomic<bool>* abort)
    : m_wait(wait)
    , m_deadline(Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0)))
    , m_abort(abort)
{
}

void WaitBudget::runPendingEvents() const
{
    // Only what is already queued: processEvents without WaitForMoreEvents never blocks.
    if (m_wait == ExchangeWait::Worker || !QCoreApplication::instance())
        return;
    QCoreApplication::processEvents(m_wait == ExchangeWait::ProgressDisplay ? QEventLoop::ExcludeUserInputEvents
                                                                            : QEventLoop::AllEvents);
}

int WaitBudget::leftMs() const
{
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(m_deadline - Clock::now()).count();
    return static_cast<int>(std::max<decltype(left)>(left, 0));
}

int WaitBudget::sliceMs() const
{
    const int left = leftMs();
    if (m_wait != ExchangeWait::Worker)
        return std::min(left, kEventSliceMs);
    return m_abort != nullptr ? std::min(left, kAbortSliceMs) : left;
}

} // namespace vireloom
