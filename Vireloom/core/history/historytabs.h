#pragma once

#include <vector>

namespace vireloom {

/// The tab row of the history window: one tab per controller, in the order of the network manager,
/// then one tab per graph, in creation order. Each tab carries its kind and index, so a change in the
/// controller count never points a tab at another controller or past the last graph.
class HistoryTabs {
public:
    enum class Kind { Controller, Graph };
    struct Tab {
        Kind kind;
        int index;
    };

    /// \brief The controller tabs, then the graph tabs again.
    void Rebuild(int controllerCount, int graphCount);
    /// \brief Appends the tab of a new graph; its tab index.
    int AddGraph();
    /// \brief Removes the tab of graph g; later graphs move down one slot. The tab index removed, or -1.
    int RemoveGraph(int graph);

    int Count() const { return static_cast<int>(m_tabs.size()); }
    int ControllerCount() const { return m_controllers; }
    int GraphCount() const { return Count() - m_controllers; }
    /// \brief The controller a controller tab shows; -1 for a graph tab or an index outside the row.
    int ControllerOf(int tab) const;
    /// \brief The graph a graph tab shows; -1 for a controller tab or an index outside the row.
    int GraphOf(int tab) const;
    /// \brief The tab of the controller or graph, or -1.
    int TabOf(Kind kind, int index) const;

private:
    const Tab* At(int tab) const;

    std::vector<Tab> m_tabs;
    int m_controllers = 0;
};

} // namespace vireloom
