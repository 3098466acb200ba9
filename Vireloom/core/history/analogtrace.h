#pragma once

namespace vireloom {

class AnalogScale;
class GraphSeries;
class PolylineDecimator;
class TimeAxis;
struct GraphOptions;

/// The line of one analog series over the view, as the analog pane draws it.
class AnalogTrace {
public:
    /// \brief Fills the decimator with the series' points: the first record of the view unfiltered,
    /// the others through the noise filter; records without data are bridged, and a drawn value
    /// without data breaks the line.
    static void Build(const GraphSeries& series, const GraphOptions& options, const TimeAxis& axis,
                      const AnalogScale& scale, PolylineDecimator& line);
};

} // namespace vireloom
