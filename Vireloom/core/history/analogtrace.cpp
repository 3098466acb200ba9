#include "analogtrace.h"

#include "analogscale.h"
#include "graphseries.h"
#include "polylinedecimator.h"
#include "seriesfilter.h"
#include "timeaxis.h"

namespace vireloom {

void AnalogTrace::Build(const GraphSeries& series, const GraphOptions& options, const TimeAxis& axis,
                        const AnalogScale& scale, PolylineDecimator& line)
{
    line.Clear();
    const int start = axis.Start();
    if (start >= axis.End())
        return;
    if (const int first = series.Value(start); !GraphSeries::IsNoData(first))
        line.Add(axis.ViewX(start), scale.Y(first));
    SeriesFilter filter(series, options);
    for (int r = start + 1; r < axis.End(); ++r) {
        const int value = series.Value(r);
        if (GraphSeries::IsNoData(value))
            continue;
        const int drawn = filter.Drawn(r, value);
        if (GraphSeries::IsNoData(drawn))
            line.Break();
        else
            line.Add(axis.ViewX(r), scale.Y(drawn));
    }
    line.Break();
}

} // namespace vireloom
