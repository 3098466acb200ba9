#pragma once

#include "history/polylinedecimator.h"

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

    PolylineDecimator m_line; // kept, so that each render reuses its buffers
};

} // namespace vireloom
