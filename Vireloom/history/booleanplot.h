#pragma once

#include "core/history/booleantrace.h"

#include <vector>

class QPainter;
class QSize;

namespace vireloom {

class GraphModel;

/// Draws the on/off pane's plot: the time axis and one bar per on/off series, coloured while the point
/// is on and light grey while it is off, into the pane's cached image.
class BooleanPlot {
public:
    /// Rows lie this far apart; the pane is this much per series plus the time axis high.
    static constexpr int kRowPitch = 10;
    static constexpr int kAxisHeight = 20;

    /// \brief The pane's height for that many on/off series (none: no pane).
    static int PaneHeight(int onOffCount) { return onOffCount > 0 ? kRowPitch * onOffCount + kAxisHeight : 0; }
    /// \brief y of row k (1 for the first on/off series) of n in a pane of that height.
    static int RowY(int row, int rows, int height) { return height + (row - rows) * kRowPitch - 25; }

    void Render(QPainter& painter, const GraphModel& model, QSize size);

private:
    std::vector<BooleanTrace::Segment> m_segments;
};

} // namespace vireloom
