#pragma once

#include "graphoptions.h"
#include "graphseries.h"

#include <cmath>
#include <cstdlib>

namespace vireloom {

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
    /// Inline, as it runs once per record of every series at each redraw.
    int Drawn(int record, int value)
    {
        if (!m_filter)
            return value;
        return m_kind == GraphOptions::FilterSmooth ? Smoothed(value) : Despiked(record, value);
    }

private:
    // Neighbours closer than this count as a flat stretch around the record.
    static constexpr int kFlatNeighbours = 5;

    int Despiked(int record, int value) const
    {
        if (record < 2 || record > m_count - 2)
            return value;
        const int older = m_newestFirst[m_count - record];
        const int newer = m_newestFirst[m_count - 2 - record];
        const int mean = (older + newer) / 2;
        // Between two records without data the mean would be "no data" too, and the reading would vanish.
        const bool withData = !GraphSeries::IsNoData(older) & !GraphSeries::IsNoData(newer);
        // Bitwise, not short-circuit: on noisy data each test is a coin toss a branch would mispredict.
        const bool spike = (std::abs(newer - older) < kFlatNeighbours) & (std::abs(value - mean) > m_factor) & withData;
        const int useMean = -static_cast<int>(spike); // all bits set for a spike
        return value ^ ((value ^ mean) & useMean);
    }

    // The average starts at the first value it is given (the record after the view's first, unless that
    // one has no data) and carries over the records without data.
    int Smoothed(int value)
    {
        if (!m_smoothing) {
            m_state = value;
            m_smoothing = true;
        }
        m_state = value * (1 - m_weight) + m_state * m_weight;
        return static_cast<int>(std::ceil(m_state));
    }

    const int32_t* m_newestFirst;
    int m_count;
    bool m_filter;
    int m_kind;
    int m_factor;
    double m_weight;
    bool m_smoothing = false;
    double m_state = 0;
};

} // namespace vireloom
