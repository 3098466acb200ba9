/*
 * Turns the records of an on/off series into horizontal stretches, each reaching back to the
 * record drawn before it.
 */
#include "booleantrace.h"

#include "graphseries.h"
#include "timeaxis.h"

namespace vireloom {

void BooleanTrace::Build(const GraphSeries& series, const TimeAxis& axis, std::vector<Segment>& segments)
{
    segments.clear();
    int previousX = kBarLeft;
    for (int r = axis.Start() + 1; r < axis.End(); ++r) {
        const int value = series.Value(r);
        const int x = axis.ViewX(r);
        if (x <= kBarLeft || GraphSeries::IsNoData(value))
            continue;
        const bool on = value != 0;
        // Records on at x 40, on at 50 and off at 60 give 34..50 on and 50..60 off.
        if (!segments.empty() && segments.back().on == on)
            segments.back().x1 = x;
        else
            segments.push_back({previousX, x, on});
        previousX = x;
    }
}

} // namespace vireloom
