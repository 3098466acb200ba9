#pragma once

#include <QColor>

namespace vireloom {

/// The colour of each legend index of a graph: its series' line or bar and its legend strip.
class GraphColours {
public:
    static QColor Of(int legendIndex);
    /// The on/off bars while the point is off.
    static QColor Off() { return QColor(240, 240, 240); }
};

} // namespace vireloom
