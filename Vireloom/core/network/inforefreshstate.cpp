/*
 * Holds one running slot and a queue without duplicates, which end() hands over.
 */
#include "inforefreshstate.h"

#include <algorithm>

namespace vireloom {

bool InfoRefreshState::tryBegin(Action action)
{
    if (!m_running) {
        m_running = true;
        return true;
    }
    if (std::find(m_waiting.begin(), m_waiting.end(), action) == m_waiting.end())
        m_waiting.push_back(action);
    return false;
}

std::vector<InfoRefreshState::Action> InfoRefreshState::end()
{
    m_running = false;
    std::vector<Action> next;
    // Empties the queue, so the same action can be kept again later.
    next.swap(m_waiting);
    return next;
}

} // namespace vireloom
