/*
 * A series without values gets a count of 0, so Despiked returns before it reads through the
 * newest-first pointer.
 */
#include "seriesfilter.h"

namespace vireloom {

SeriesFilter::SeriesFilter(const GraphSeries& series, const GraphOptions& options)
    : m_newestFirst(series.NewestFirst()),
      m_count(series.HasValues() ? series.Count() : 0),
      m_filter(options.filter),
      m_kind(options.filterKind),
      m_factor(options.factor),
      m_weight((90 + options.factor) / 100.0)
{
}

} // namespace vireloom
