#pragma once

#include "booleanplot.h"
#include "graphpane.h"

namespace vireloom {

/// The on/off pane of a graph: one bar per on/off variable, under the analog pane and on the same
/// time axis, with a vertical crosshair and a readout of the time under it.
class GraphBoolean : public GraphPane {
    Q_OBJECT
public:
    explicit GraphBoolean(QWidget* parent);

    /// \brief Binds the pane to its graph.
    void Init(GraphWnd* graph);
    /// \brief Takes the pane's new width; with repaint, the pane is redrawn.
    void Resize(bool repaint);

protected:
    void RenderPlot(QPainter& painter, QSize size) override;
    void DrawCrosshair(QPainter& painter) const override;
    void Readout(QPoint p) override;
    bool MovesWith(QPoint p) const override { return p.x() != CrosshairPosition().x(); }
    bool HasHorizontalLine() const override { return false; }
    GraphModel::Crosshair PressMode() const override { return GraphModel::Crosshair::FromOnOff; }

private:
    BooleanPlot m_plot;
};

} // namespace vireloom
