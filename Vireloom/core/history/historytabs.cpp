/*
 * Keeps one flat vector of tabs, controllers first, and translates between a tab's place in it and
 * a kind with an index. GraphCount is the vector's size less m_controllers, so that split must
 * hold after each change. RemoveGraph and both index lookups go through the bounds-checked At or
 * the search in TabOf.
 */
#include "historytabs.h"

#include <algorithm>

namespace vireloom {

void HistoryTabs::Rebuild(int controllerCount, int graphCount)
{
    m_tabs.clear();
    m_controllers = std::max(controllerCount, 0);
    for (int c = 0; c < m_controllers; ++c)
        m_tabs.push_back({Kind::Controller, c});
    for (int g = 0; g < graphCount; ++g)
        m_tabs.push_back({Kind::Graph, g});
}

int HistoryTabs::AddGraph()
{
    // GraphCount is read before the tab is added, so it is the next free graph index.
    m_tabs.push_back({Kind::Graph, GraphCount()});
    return Count() - 1;
}

int HistoryTabs::RemoveGraph(int graph)
{
    const int tab = TabOf(Kind::Graph, graph);
    if (tab < 0)
        return -1;
    m_tabs.erase(m_tabs.begin() + tab);
    // Closes the gap in the graph numbers: after graph 1 of 0, 1, 2 goes, graph 2 becomes 1.
    for (Tab& later : m_tabs)
        if (later.kind == Kind::Graph && later.index > graph)
            --later.index;
    return tab;
}

const HistoryTabs::Tab* HistoryTabs::At(int tab) const
{
    return tab >= 0 && tab < Count() ? &m_tabs[static_cast<size_t>(tab)] : nullptr;
}

int HistoryTabs::ControllerOf(int tab) const
{
    const Tab* found = At(tab);
    return found && found->kind == Kind::Controller ? found->index : -1;
}

int HistoryTabs::GraphOf(int tab) const
{
    const Tab* found = At(tab);
    return found && found->kind == Kind::Graph ? found->index : -1;
}

int HistoryTabs::TabOf(Kind kind, int index) const
{
    const auto found = std::find_if(m_tabs.begin(), m_tabs.end(),
                                    [&](const Tab& tab) { return tab.kind == kind && tab.index == index; });
    return found == m_tabs.end() ? -1 : static_cast<int>(found - m_tabs.begin());
}

} // namespace vireloom
