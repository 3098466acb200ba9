#pragma once

#include <vector>

namespace vireloom {

class GraphSeries;
class TimeAxis;

/// The bar of one on/off series over the view: stretches of one state, each ending at a record
/// and showing that record's state; records without data are bridged.
class BooleanTrace {
public:
    /// x where every bar starts, clear of the vertical axis.
    static constexpr int kBarLeft = 34;

    struct Segment {
        int x0 = 0;
        int x1 = 0;
        bool on = false;
    };

    /// \brief The bar's segments, consecutive records of one state joined into one.
    static void Build(const GraphSeries& series, const TimeAxis& axis, std::vector<Segment>& segments);
};

} // namespace vireloom
