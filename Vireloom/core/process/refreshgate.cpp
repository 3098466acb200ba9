#include "refreshgate.h"

#include <utility>

namespace vireloom {

bool RefreshGate::EnterRefresh(int kind)
{
    if (!m_busy) {
        m_busy = true;
        return true;
    }
    // The kinds are masks: a merged request does everything each of them asked for.
    m_pending = m_pending.value_or(0) | kind;
    return false;
}

bool RefreshGate::EnterAction()
{
    if (m_busy)
        return false;
    m_busy = true;
    return true;
}

std::optional<int> RefreshGate::Leave()
{
    m_busy = false;
    return std::exchange(m_pending, std::nullopt);
}

} // namespace vireloom
