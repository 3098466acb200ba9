/*
 * Draws the on/off bars of a graph and a vertical crosshair line over them, with the cached image
 * and mouse handling left to GraphPane. Init must bind the graph before the model is used.
 */
#include "graphboolean.h"

#include "core/history/crosshairreadout.h"

#include <QPainter>

namespace vireloom {

namespace {

constexpr int kRightMargin = 20;

} // namespace

GraphBoolean::GraphBoolean(QWidget* parent) : GraphPane(parent) {}

void GraphBoolean::Init(GraphWnd* graph)
{
    Bind(graph);
}

void GraphBoolean::Resize(bool repaint)
{
    InvalidatePlot(repaint);
}

void GraphBoolean::RenderPlot(QPainter& painter, QSize size)
{
    m_plot.Render(painter, Model(), size);
}

void GraphBoolean::DrawCrosshair(QPainter& painter) const
{
    const QPoint p = CrosshairPosition();
    if (Model().CrosshairMode() == GraphModel::Crosshair::None || p.x() < TimeAxis::kLeft
        || p.x() > width() - kRightMargin)
        return;
    painter.setPen(QPen(Qt::black, 1));
    // PlotHeight() is the height less 40, so the line stops 20 pixels above the pane's bottom
    // edge.
    painter.drawLine(p.x(), 0, p.x(), PlotHeight() + 20);
}

void GraphBoolean::Readout(QPoint p)
{
    const int record = Model().Axis().RecordAt(p.x());
    if (record >= 0 && record < Model().View().End())
        PostStatus(CrosshairReadout::OnOff(Model().TimeOf(record)));
}

} // namespace vireloom
