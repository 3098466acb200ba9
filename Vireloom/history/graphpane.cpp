/*
 * Caches a pane's plot as an image and draws the crosshair over it, so that a mouse move costs
 * only narrow repaints. A left press starts the crosshair, moves drag it and the release ends it;
 * each step is passed to the graph window, which hands it to both panes. The crosshair mode lives
 * in the shared model, the position in each pane. Bind must come before Model() is used.
 */
#include "graphpane.h"

#include "core/history/crosshairreadout.h"
#include "graphwnd.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace vireloom {

namespace {

constexpr int kBandHalfWidth = 5;

} // namespace

GraphPane::GraphPane(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent); // the cached plot covers every pixel
}

void GraphPane::Bind(GraphWnd* graph)
{
    m_graph = graph;
    m_crosshairShown = false;
    InvalidatePlot(false);
}

const GraphModel& GraphPane::Model() const
{
    return m_graph->Model();
}

void GraphPane::PostStatus(const QString& text)
{
    m_statusText = text;
    if (m_graph != nullptr)
        m_graph->OnStatusText(m_statusText);
}

void GraphPane::InvalidatePlot(bool repaint)
{
    m_plotStale = true;
    if (repaint)
        update();
}

QRect GraphPane::VerticalBand(int x) const
{
    return QRect(QPoint(x - kBandHalfWidth, 0), QPoint(x + kBandHalfWidth, PlotHeight() + 20));
}

QRect GraphPane::HorizontalBand(int y) const
{
    return QRect(QPoint(TimeAxis::kLeft, y - kBandHalfWidth), QPoint(width() + 20, y + kBandHalfWidth));
}

void GraphPane::InvalidateBands(QPoint p)
{
    update(VerticalBand(p.x()));
    if (HasHorizontalLine())
        update(HorizontalBand(p.y()));
}

void GraphPane::SetCrosshair(int x, int y, bool show)
{
    // This check ends the echo. The graph window calls both panes and a changed pane calls it
    // back; on the second round both already hold the position, so each returns here.
    if (m_graph == nullptr || (show == m_crosshairShown && QPoint(x, y) == m_crosshair))
        return;
    // The old bands must be marked while m_crosshair still holds the old position, or the old line
    // would stay on screen.
    if (!show || m_crosshairShown)
        InvalidateOldBands(x, y, !show);
    m_crosshairShown = show;
    if (!show)
        return;
    m_crosshair = QPoint(x, y);
    update(VerticalBand(x));
    m_graph->SetCrosshair(x, y, show);
}

void GraphPane::InvalidateOldBands(int x, int y, bool hiding)
{
    if (hiding || x != m_crosshair.x())
        update(VerticalBand(m_crosshair.x()));
    if (HasHorizontalLine() && (hiding || y != m_crosshair.y()))
        update(HorizontalBand(m_crosshair.y()));
}

void GraphPane::StartCrosshair(QPoint p, GraphModel::Crosshair mode)
{
    m_crosshair = p;
    m_crosshairShown = true;
    // The mode is shared: the other pane reads it when drawing and shows no line while it is None.
    m_graph->Model().SetCrosshair(mode);
    InvalidateBands(p);
    Readout(p);
    m_graph->SetCrosshair(p.x(), p.y(), true);
}

void GraphPane::FollowCrosshair(QPoint p)
{
    if (Model().CrosshairMode() == GraphModel::Crosshair::None || !MovesWith(p))
        return;
    // Both the bands left behind and the new ones are repainted, hence one call before the
    // position changes and one after.
    InvalidateBands(m_crosshair);
    m_crosshair = p;
    InvalidateBands(p);
    Readout(p);
    m_graph->SetCrosshair(p.x(), p.y(), true);
}

void GraphPane::EndCrosshair()
{
    m_crosshairShown = false;
    m_graph->Model().SetCrosshair(GraphModel::Crosshair::None);
    InvalidateBands(m_crosshair);
    PostStatus(CrosshairReadout::Ready());
    m_graph->SetCrosshair(m_crosshair.x(), m_crosshair.y(), false);
}

void GraphPane::paintEvent(QPaintEvent* event)
{
    if (m_graph == nullptr) {
        QPainter(this).fillRect(event->rect(), Qt::white);
        return;
    }
    const qreal ratio = devicePixelRatioF();
    // The image is sized in device pixels: a 400 x 300 pane at ratio 1.5 needs 600 x 450.
    // RenderPlot still works in the pane's logical size, because the image carries the ratio.
    if (m_plotStale || m_plot.size() != size() * ratio) {
        m_plot = QImage(size() * ratio, QImage::Format_RGB32);
        m_plot.setDevicePixelRatio(ratio);
        QPainter plot(&m_plot);
        RenderPlot(plot, size());
        m_plotStale = false;
    }
    QPainter painter(this);
    // The source rectangle counts image pixels, so it is scaled too: at ratio 2 a band 11 wide at
    // x 10 is copied from x 20, 22 wide.
    painter.drawImage(event->rect(), m_plot, QRectF(event->rect().topLeft() * ratio, event->rect().size() * ratio));
    DrawCrosshair(painter);
}

void GraphPane::mousePressEvent(QMouseEvent* event)
{
    if (m_graph == nullptr)
        return;
    if (event->button() == Qt::LeftButton)
        StartCrosshair(event->position().toPoint(), PressMode());
    else if (event->button() == Qt::RightButton)
        RightPress(event->position().toPoint());
}

void GraphPane::mouseMoveEvent(QMouseEvent* event)
{
    if (m_graph != nullptr && (event->buttons() & Qt::LeftButton) != 0)
        FollowCrosshair(event->position().toPoint());
}

void GraphPane::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_graph != nullptr && event->button() == Qt::LeftButton && m_crosshairShown)
        EndCrosshair();
}

} // namespace vireloom
