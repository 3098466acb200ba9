#pragma once

#include "core/history/columnspans.h"
#include "core/history/polylinedecimator.h"

class QColor;
class QPainter;
class QSize;

namespace vireloom {

class AnalogScale;
class GraphModel;

/// Draws the analog pane's plot (axes, labels and the line of every analog series) once per change,
/// into the pane's cached image; the crosshair is drawn over it by the pane.
class AnalogPlot {
public:
    void Render(QPainter& painter, const GraphModel& model, const AnalogScale& scale, QSize size);

private:
    void DrawValueAxis(QPainter& painter, const AnalogScale& scale) const;
    void DrawLine(QPainter& painter) const;
    void DrawSpans(QPainter& painter, const QColor& colour);

    // Kept, so that each render reuses their buffers.
    PolylineDecimator m_line;
    ColumnSpans m_spans;
};

} // namespace vireloom
