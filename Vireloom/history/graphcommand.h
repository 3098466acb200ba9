#pragma once
// The commands a graph hands to the history window that holds it. The window offers them as
// Q_INVOKABLE void OnGraphCommand(int command), and takes the panes' status texts through
// Q_INVOKABLE void OnLogProgress(const QString& text); both arrive queued.

namespace vireloom {

enum GraphCommand : int {
    GraphRefresh = 1044,  ///< the history window's "Refresh" button
    GraphRebuild = 497,   ///< its "Rebuild" button
    GraphLogNow = 498,    ///< "Log now"
    GraphNewGraph = 499,  ///< "New graph"
    GraphRemove = 500,    ///< the "Delete graph" button: this graph may be deleted in the handler
};

/// The items of the analog pane's context menu.
enum GraphMenuItem : int {
    MenuRefresh = 496,
    MenuRebuild = 497,
    MenuLogNow = 498,
    MenuNewGraph = 499,
    MenuRemoveGraph = 500,
    MenuFormatY = 501,
};

} // namespace vireloom
