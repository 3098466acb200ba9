#pragma once

namespace vireloom {

/// How a graph scales its value axis and filters its analog lines (the Y-axis format dialog sets them).
struct GraphOptions {
    enum FilterKind { FilterSpikes = 0, FilterSmooth = 1 };
    static constexpr int kMaxFactor = 9;

    bool autoScale = true;
    bool ignoreOutliers = true;
    bool filter = true;
    int filterKind = FilterSpikes;
    int factor = 0; ///< 0..9: the smoothing weight, or the spike filter's tolerance

    bool operator==(const GraphOptions&) const = default;
};

} // namespace vireloom
