/*
 * Paints the ground and axes, then walks the series and draws each on/off one as a horizontal bar
 * of segments on its own row. The pens are chosen once per series, and m_segments is refilled for
 * each, so it must be drawn before the next Build().
 */
#include "booleanplot.h"

#include "core/history/graphmodel.h"
#include "graphcolours.h"
#include "graphfont.h"
#include "timeaxispainter.h"

#include <QPainter>

namespace vireloom {

namespace {

constexpr int kOnWidth = 2;
constexpr int kSelectedWidth = 4;

QPen BarPen(const QColor& colour, int width)
{
    QPen pen(colour, width);
    pen.setCapStyle(width > 1 ? Qt::RoundCap : Qt::SquareCap);
    return pen;
}

} // namespace

void BooleanPlot::Render(QPainter& painter, const GraphModel& model, QSize size)
{
    const int height = size.height();
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(GraphFont::Get());
    TimeAxisPainter::Draw(painter, model.Axis(), size.width(), height);
    painter.drawLine(TimeAxis::kLeft, height - kAxisHeight, TimeAxis::kLeft, 0);
    int row = 0;
    for (int k = 0; k < model.SeriesCount(); ++k) {
        const GraphSeries& series = model.Series(k);
        if (!series.OnOff())
            continue;
        // Rows count on/off series only, while colour and selection go by k, which counts the
        // analog ones too. Three rows in a height of 50 lie at y 5, 15 and 25.
        const int y = RowY(++row, model.OnOffCount(), height);
        const bool selected = k == model.Selected();
        const QPen on = BarPen(GraphColours::Of(k), selected ? kSelectedWidth : kOnWidth);
        const QPen off = BarPen(GraphColours::Off(), selected ? kSelectedWidth : 1);
        BooleanTrace::Build(series, model.Axis(), m_segments);
        for (const BooleanTrace::Segment& segment : m_segments) {
            painter.setPen(segment.on ? on : off);
            painter.drawLine(segment.x0, y, segment.x1, y);
        }
    }
}

} // namespace vireloom
