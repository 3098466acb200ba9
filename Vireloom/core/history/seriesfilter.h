#pragma once

#include "graphoptions.h"

namespace vireloom {

class GraphSeries;

/// The noise filter of an analog line: the value drawn for each record, fed in record order.
///
/// Spike filter: a record between two neighbours less than 5 apart is drawn at their mean when it
/// lies further than the factor from it (the two oldest and the newest record, and records next to
/// one without data, are never filtered).
/// Smoothing: an exponential average of weight (90 + factor) % on the past, rounded up.
class SeriesFilter {
public:
    SeriesFilter(const GraphSeries& series, const GraphOptions& options);

    /// \brief The value to draw for a record whose stored value has data; may be no data (a break).
    int Drawn(int record, int value);

private:
    int Despiked(int record, int value) const;
    int Smoothed(int value);

    const GraphSeries& m_series;
    bool m_filter;
    int m_kind;
    int m_factor;
    double m_weight;
    bool m_smoothing = false;
    double m_state = 0;
};

} // namespace vireloom
