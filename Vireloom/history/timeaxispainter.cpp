/*
 * Draws the axis line, then all ticks in one call, then the labels of those ticks marked as
 * labelled. Positions along the axis come ready from TimeAxis; just the vertical layout is worked
 * out here.
 */
#include "timeaxispainter.h"

#include "core/history/timeaxis.h"

#include <QFontMetrics>
#include <QPainter>

namespace vireloom {

namespace {

constexpr int kAxisAboveBottom = 20;
constexpr int kTickLength = 5;
constexpr int kRightMargin = 20;

} // namespace

void TimeAxisPainter::Draw(QPainter& painter, const TimeAxis& axis, int width, int height)
{
    const int y = height - kAxisAboveBottom;
    painter.drawLine(TimeAxis::kLeft, y, width - kRightMargin, y);
    const QFontMetrics metrics(painter.font());
    // One call for all ticks: a long log has one at every full hour.
    QList<QLine> ticks;
    ticks.reserve(static_cast<qsizetype>(axis.Ticks().size()));
    for (const TimeAxis::Tick& tick : axis.Ticks())
        ticks.append(QLine(tick.x, y, tick.x, y + kTickLength));
    painter.drawLines(ticks);
    for (const TimeAxis::Tick& tick : axis.Ticks()) {
        if (!tick.labelled)
            continue;
        const QString label = QStringLiteral("%1:%2").arg(tick.hour).arg(tick.minute, 2, 10, QLatin1Char('0'));
        // drawText takes the baseline, so adding the ascent puts the top of the text at the tick's
        // end. A label 30 wide under x = 100 starts at 85.
        painter.drawText(tick.x - metrics.horizontalAdvance(label) / 2, y + kTickLength + metrics.ascent(), label);
    }
}

} // namespace vireloom
