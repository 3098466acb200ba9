#pragma once

namespace vireloom {

/// The records a graph draws: start .. end - 1 (0 the oldest record), moved by the zoom and scroll
/// buttons and kept inside the log at every read.
class GraphView {
public:
    /// The smallest span that zooming in still halves.
    static constexpr int kMinZoomSpan = 10;

    int Start() const { return m_start; }
    int End() const { return m_end; }
    int Span() const { return m_end - m_start; }
    void Set(int start, int end);

    /// \brief In (direction > 0) by a quarter of the span on each side, or out by half; true when the
    /// graph is to be read again. A log of fewer than two records is left alone.
    bool Zoom(int direction, int recordCount);
    /// \brief -100 to the start, -1 back and 1 forward by a quarter span, 100 to the end; true when the
    /// graph is to be read again.
    bool Scroll(int steps, int recordCount);
    /// \brief After a read of recordCount records: a view at the start or the end stays there, and the
    /// view is kept within the log, also when the log shrank.
    void Follow(bool atStart, bool atEnd, int recordCount);
    bool AtStart() const { return m_start == 0; }
    bool AtEnd(int recordCount) const { return m_end >= recordCount - 1; }
    /// \brief Whether start and end both name stored records a span apart, so scale and grid mean something.
    bool Scalable(int recordCount) const { return m_start >= 0 && m_start < m_end && m_end < recordCount; }

private:
    void ClampEnd(int limit);

    int m_start = 0;
    int m_end = 0;
};

} // namespace vireloom
