#include "seriesfilter.h"

#include "graphseries.h"

#include <cmath>
#include <cstdlib>

namespace vireloom {

namespace {

// Neighbours closer than this count as a flat stretch around the record.
constexpr int kFlatNeighbours = 5;

} // namespace

SeriesFilter::SeriesFilter(const GraphSeries& series, const GraphOptions& options)
    : m_series(series),
      m_filter(options.filter),
      m_kind(options.filterKind),
      m_factor(options.factor),
      m_weight((90 + options.factor) / 100.0)
{
}

int SeriesFilter::Drawn(int record, int value)
{
    if (!m_filter)
        return value;
    return m_kind == GraphOptions::FilterSmooth ? Smoothed(value) : Despiked(record, value);
}

int SeriesFilter::Despiked(int record, int value) const
{
    if (record < 2 || record > m_series.Count() - 2)
        return value;
    const int older = m_series.Value(record - 1);
    const int newer = m_series.Value(record + 1);
    // Between two records without data the mean would be "no data" too, and the reading would vanish.
    if (GraphSeries::IsNoData(older) || GraphSeries::IsNoData(newer))
        return value;
    const int mean = (older + newer) / 2;
    return std::abs(newer - older) < kFlatNeighbours && std::abs(value - mean) > m_factor ? mean : value;
}

// The average starts at the first value it is given (the record after the view's first, unless that
// one has no data) and carries over the records without data.
int SeriesFilter::Smoothed(int value)
{
    if (!m_smoothing) {
        m_state = value;
        m_smoothing = true;
    }
    m_state = value * (1 - m_weight) + m_state * m_weight;
    return static_cast<int>(std::ceil(m_state));
}

} // namespace vireloom
