#pragma once

#include "analogplot.h"
#include "core/history/analogscale.h"
#include "graphpane.h"

namespace vireloom {

/// The analog pane of a graph: the lines of its analog variables against a value axis, a crosshair
/// with a readout of the time and value under it, and the context menu with the Y-axis format.
class GraphAnalog : public GraphPane {
    Q_OBJECT
public:
    explicit GraphAnalog(QWidget* parent);

    /// \brief Binds the pane to its graph: the scale from the graph's value range, the graph's plot
    /// width from this pane's, and the ready text.
    void Init(GraphWnd* graph);
    /// \brief The scale again for the pane's size: from the value range with auto scale, else the
    /// manual bounds, which the graph then takes as its range; with repaint, the pane is redrawn.
    void Rescale(bool repaint);
    /// \brief One item of the context menu (496..501).
    void OnCommand(int item);
    /// \brief Opens the Y-axis format dialog and applies what the user chose.
    void FormatYAxis();
    const AnalogScale& Scale() const { return m_scale; }

protected:
    void RenderPlot(QPainter& painter, QSize size) override;
    void DrawCrosshair(QPainter& painter) const override;
    void Readout(QPoint p) override;
    bool MovesWith(QPoint) const override { return true; }
    bool HasHorizontalLine() const override { return true; }
    GraphModel::Crosshair PressMode() const override { return GraphModel::Crosshair::FromAnalog; }
    void RightPress(QPoint p) override;

private:
    void ApplyScale();

    AnalogScale m_scale;
    AnalogPlot m_plot;
};

} // namespace vireloom
