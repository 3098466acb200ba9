#pragma once

#include <QLine>
#include <QRect>

#include <vector>

namespace vireloom {

class PolylineDecimator;

/// A thinned line of many records per pixel column drawn as what it is on screen: one vertical span
/// of rows per column, reaching up or down to where the line left the column before. A span is far
/// cheaper to fill than the two short segments per column it replaces; where the line jumps over
/// columns (across records without data) the jump stays a line.
class ColumnSpans {
public:
    /// \brief The spans and jumps of every run of the decimator's line; runs are not joined.
    void Build(const PolylineDecimator& line);

    const std::vector<QRect>& Spans() const { return m_spans; }
    const std::vector<QLine>& Jumps() const { return m_jumps; }

private:
    void AddRun(const QPoint* points, int count);

    std::vector<QRect> m_spans;
    std::vector<QLine> m_jumps;
};

} // namespace vireloom
