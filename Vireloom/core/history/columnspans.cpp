#include "columnspans.h"

#include "polylinedecimator.h"

#include <algorithm>

namespace vireloom {

void ColumnSpans::Build(const PolylineDecimator& line)
{
    m_spans.clear();
    m_jumps.clear();
    const QPoint* points = line.Points().data();
    for (int length : line.RunLengths()) {
        AddRun(points, length);
        points += length;
    }
}

// The decimator gives each column its points in the order the line reaches them: the first is where
// the line enters the column, the last where it leaves.
void ColumnSpans::AddRun(const QPoint* points, int count)
{
    bool entered = false;
    QPoint exit;
    for (int i = 0; i < count;) {
        const QPoint entry = points[i];
        int low = entry.y();
        int high = entry.y();
        int j = i + 1;
        for (; j < count && points[j].x() == entry.x(); ++j) {
            low = std::min(low, points[j].y());
            high = std::max(high, points[j].y());
        }
        if (entered && entry.x() == exit.x() + 1) {
            low = std::min(low, exit.y());
            high = std::max(high, exit.y());
        } else if (entered) {
            m_jumps.emplace_back(exit, entry);
        }
        m_spans.emplace_back(entry.x(), low, 1, high - low + 1);
        exit = points[j - 1];
        entered = true;
        i = j;
    }
}

} // namespace vireloom
