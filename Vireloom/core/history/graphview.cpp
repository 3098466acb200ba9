/*
 * Moves a window of records over the log for zooming, scrolling and new reads. Zoom() and Scroll()
 * shift the bounds and report whether a read is due; Follow() then fits the window to the count
 * that read found. ClampEnd() limits only the end from above and the start from below, so Follow()
 * itself handles a start that reaches the end.
 */
#include "graphview.h"

#include <algorithm>

namespace vireloom {

void GraphView::Set(int start, int end)
{
    m_start = start;
    m_end = end;
}

void GraphView::ClampEnd(int limit)
{
    m_end = std::min(m_end, limit);
    m_start = std::max(m_start, 0);
}

bool GraphView::Zoom(int direction, int recordCount)
{
    if (recordCount < 2)
        return false;
    const int span = Span();
    if (direction > 0) {
        if (span < kMinZoomSpan)
            return false;
        // 0..100 becomes 25..75, half the span; zooming out doubles it.
        const int d = static_cast<int>(span * 0.25);
        m_end -= d;
        m_start += d;
    } else {
        const int d = static_cast<int>(span * 0.5);
        m_end += d;
        m_start -= d;
    }
    ClampEnd(recordCount - 1);
    return true;
}

bool GraphView::Scroll(int steps, int recordCount)
{
    if (steps == 0 || recordCount < 2)
        return false;
    const int span = Span();
    if (steps > 1) {
        if (m_end >= recordCount)
            return false;
        m_end = recordCount;
        // With 100 records and span 50 this gives 49..100; the next Follow() pulls the end to 99,
        // which restores the span of 50.
        m_start = recordCount - span - 1;
    } else if (steps < -1) {
        if (m_start <= 0)
            return false;
        m_start = 0;
        m_end = span;
    } else {
        int d = static_cast<int>(span * 0.25);
        // A span below 4 has no whole quarter to move by.
        if (d < 1)
            return false;
        if (steps < 0) {
            if (m_start <= 0)
                return false;
            // Limiting the step keeps the span: 10..60 moves back by 10, not 12.
            d = std::min(d, m_start);
        } else {
            if (m_end >= recordCount - 1)
                return false;
            // 45..95 of 100 records moves by 4 to 49..99; the check above leaves a step of at
            // least 1.
            if (d > recordCount - m_end)
                d = recordCount - m_end - 1;
        }
        m_start += steps * d;
        m_end += steps * d;
    }
    ClampEnd(recordCount);
    return true;
}

void GraphView::Follow(bool atStart, bool atEnd, int recordCount)
{
    // Taken before the bounds move, since it is the width to restore if the log shrank: 60..90 in
    // a log cut to 50 records becomes 19..49.
    const int span = Span();
    if (atStart)
        m_start = 0;
    // Only the end moves, so a view held at the end alone widens as records arrive.
    if (atEnd)
        m_end = recordCount - 1;
    ClampEnd(recordCount - 1);
    if (recordCount < 2) {
        m_start = 0;
        m_end = std::max(recordCount - 1, 0);
    } else if (m_start >= m_end) {
        // The log shrank under the view: keep its width where the log still has records.
        m_start = std::max(m_end - std::max(span, 1), 0);
    }
}

} // namespace vireloom
