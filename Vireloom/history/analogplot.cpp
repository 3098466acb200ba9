/*
 * Paints the white ground, the two axes and then the analog series in index order, so that later
 * lines lie over earlier ones. Each series is first built into m_line, which is then stroked run
 * by run or turned into column fills. m_line is refilled for every series, so it must be drawn
 * before the next Build().
 */
#include "analogplot.h"

#include "core/history/analogscale.h"
#include "core/history/analogtrace.h"
#include "core/history/graphmodel.h"
#include "graphcolours.h"
#include "graphfont.h"
#include "timeaxispainter.h"

#include <QFontMetrics>
#include <QPainter>

namespace vireloom {

namespace {

constexpr int kValueTickLeft = 25;
constexpr int kLabelRight = 23;
constexpr int kSelectedWidth = 4;

QPen SelectedPen(const QColor& colour)
{
    QPen pen(colour, kSelectedWidth);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

} // namespace

void AnalogPlot::Render(QPainter& painter, const GraphModel& model, const AnalogScale& scale, QSize size)
{
    painter.fillRect(QRect(QPoint(0, 0), size), Qt::white);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(Qt::white);
    painter.setPen(QPen(Qt::black, 1));
    painter.setFont(GraphFont::Get());
    TimeAxisPainter::Draw(painter, model.Axis(), size.width(), size.height());
    DrawValueAxis(painter, scale);
    for (int k = 0; k < model.SeriesCount(); ++k) {
        const GraphSeries& series = model.Series(k);
        if (series.OnOff())
            continue;
        AnalogTrace::Build(series, model.Options(), model.Axis(), scale, m_line);
        const QColor colour = GraphColours::Of(k);
        // Tested before the density, so the selected series keeps its wide line however many
        // records share a pixel.
        if (k == model.Selected()) {
            painter.setPen(SelectedPen(colour));
            DrawLine(painter);
        } else if (model.PixelsPerRecord() < 1) {
            DrawSpans(painter, colour);
        } else {
            painter.setPen(QPen(colour, 1));
            DrawLine(painter);
        }
    }
}

void AnalogPlot::DrawLine(QPainter& painter) const
{
    // The points of all runs lie in one array. Run lengths 3 and 2 draw points 0 to 2, then 3 and
    // 4, with no line between the runs.
    const QPoint* points = m_line.Points().data();
    for (int length : m_line.RunLengths()) {
        painter.drawPolyline(points, length);
        points += length;
    }
}

// Several records to a pixel column: the column's rows filled at once, the jumps over gaps as lines.
void AnalogPlot::DrawSpans(QPainter& painter, const QColor& colour)
{
    m_spans.Build(m_line);
    // A pen would outline the rectangles and make them a pixel larger.
    painter.setPen(Qt::NoPen);
    painter.setBrush(colour);
    painter.drawRects(m_spans.Spans().data(), static_cast<int>(m_spans.Spans().size()));
    painter.setPen(QPen(colour, 1));
    painter.drawLines(m_spans.Jumps().data(), static_cast<int>(m_spans.Jumps().size()));
    painter.setBrush(Qt::NoBrush);
}

void AnalogPlot::DrawValueAxis(QPainter& painter, const AnalogScale& scale) const
{
    painter.drawLine(TimeAxis::kLeft, scale.Height() - AnalogScale::kMargin, TimeAxis::kLeft, AnalogScale::kMargin);
    const QFontMetrics metrics(painter.font());
    // Lowers the baseline to centre the label on its tick: ascent 9 and descent 3 give 3 pixels.
    const int centre = (metrics.ascent() - metrics.descent()) / 2;
    // With a 64-bit v the last addition cannot overflow near the largest int. The step must be
    // above zero for the loop to end.
    for (int64_t v = scale.Lower(); v <= scale.Upper(); v += scale.Step()) {
        const int y = scale.Y(static_cast<int>(v));
        painter.drawLine(kValueTickLeft, y, TimeAxis::kLeft, y);
        const QString label = QString::number(v);
        painter.drawText(kLabelRight - metrics.horizontalAdvance(label), y + centre, label);
    }
}

} // namespace vireloom
