#include "analogtrace.h"

#include "analogscale.h"
#include "graphseries.h"
#include "polylinedecimator.h"
#include "seriesfilter.h"
#include "timeaxis.h"

#include <algorithm>

namespace vireloom {

namespace {

// The column being gathered; kept out of the decimator so that the loop holds it in registers.
class ColumnGatherer {
public:
    explicit ColumnGatherer(PolylineDecimator& line) : m_line(line) {}

    void Add(int x, int y)
    {
        if (m_open && x == m_column.x) {
            m_column.Take(y);
            return;
        }
        if (m_open)
            m_line.AddColumn(m_column);
        m_column.Start(x, y);
        m_open = true;
    }
    void Break()
    {
        if (m_open)
            m_line.AddColumn(m_column);
        m_open = false;
        m_line.Break();
    }

private:
    PolylineDecimator& m_line;
    PolylineDecimator::Column m_column;
    bool m_open = false;
};

} // namespace

void AnalogTrace::Build(const GraphSeries& series, const GraphOptions& options, const TimeAxis& axis,
                        const AnalogScale& scale, PolylineDecimator& line)
{
    line.Clear();
    const int start = axis.Start();
    const int* const newestFirst = series.NewestFirst();
    // Records the series does not hold have no data: the line skips them.
    const int end = std::min(axis.End(), series.Count());
    if (start >= end || start < 0 || newestFirst == nullptr)
        return;
    const AnalogScale mapping = scale; // a local copy: no store in the loop can change it
    const int last = series.Count() - 1;
    ColumnGatherer column(line);
    if (const int first = newestFirst[last - start]; !GraphSeries::IsNoData(first))
        column.Add(axis.ViewX(start), mapping.Y(first));
    SeriesFilter filter(series, options);
    for (int r = start + 1; r < end; ++r) {
        const int value = newestFirst[last - r];
        if (GraphSeries::IsNoData(value))
            continue;
        const int drawn = filter.Drawn(r, value);
        if (GraphSeries::IsNoData(drawn))
            column.Break();
        else
            column.Add(axis.ViewX(r), mapping.Y(drawn));
    }
    column.Break();
}

} // namespace vireloom
