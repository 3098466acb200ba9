#pragma once

#include "core/history/graphmodel.h"

#include <QImage>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace vireloom {

class GraphWnd;

/// What the analog and the on/off pane of a graph share: the plot rendered once into a cached image
/// per change, the crosshair that follows the mouse while the left button is held (only its bands
/// are repainted as it moves), and the status texts handed to the graph window.
class GraphPane : public QWidget {
    Q_OBJECT
public:
    /// \brief Moves, shows or hides this pane's crosshair; echoed to the other pane through the graph
    /// window, and ended where nothing changes.
    void SetCrosshair(int x, int y, bool show);
    /// \brief Renders the plot again at the next paint (the selection or the data changed); with
    /// repaint, asks for that paint.
    void InvalidatePlot(bool repaint);
    /// The text last handed to the history window's status line.
    const QString& StatusText() const { return m_statusText; }
    bool CrosshairShown() const { return m_crosshairShown; }
    QPoint CrosshairPosition() const { return m_crosshair; }
    int PlotHeight() const { return height() - 40; }

protected:
    explicit GraphPane(QWidget* parent);

    void Bind(GraphWnd* graph);
    GraphWnd* Graph() const { return m_graph; }
    const GraphModel& Model() const;
    void PostStatus(const QString& text);

    /// \brief The press that starts the crosshair in this pane (mode: which pane started it).
    void StartCrosshair(QPoint p, GraphModel::Crosshair mode);
    void FollowCrosshair(QPoint p);
    void EndCrosshair();
    QRect VerticalBand(int x) const;
    QRect HorizontalBand(int y) const;
    /// \brief Repaints the bands around the crosshair at p that this pane draws in.
    void InvalidateBands(QPoint p);

    virtual void RenderPlot(QPainter& painter, QSize size) = 0;
    virtual void DrawCrosshair(QPainter& painter) const = 0;
    /// \brief The status text for the record (and value) under p, when p is over a record of the view.
    virtual void Readout(QPoint p) = 0;
    /// \brief Whether a move to p changes what this pane shows of the crosshair.
    virtual bool MovesWith(QPoint p) const = 0;
    /// \brief Whether the crosshair of this pane has a horizontal line besides its vertical one.
    virtual bool HasHorizontalLine() const = 0;

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    /// \brief A left-button press: the pane's own crosshair mode.
    virtual GraphModel::Crosshair PressMode() const = 0;
    /// \brief A right-button press; nothing unless the pane has a menu.
    virtual void RightPress(QPoint) {}

private:
    void InvalidateOldBands(int x, int y, bool hiding);

    GraphWnd* m_graph = nullptr;
    QImage m_plot;
    bool m_plotStale = true;
    bool m_crosshairShown = false;
    QPoint m_crosshair;
    QString m_statusText;
};

} // namespace vireloom
