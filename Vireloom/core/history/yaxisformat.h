#pragma once

#include "graphoptions.h"

namespace vireloom {

/// The values of the Y-axis format dialog and its rules: which controls are enabled, whether a
/// manual range can be taken, and whether the change needs the log read again.
struct YAxisFormat {
    struct Enabling {
        bool ignoreOutliers = false;
        bool range = false;       ///< the minimum and maximum
        bool filterKinds = false; ///< "Smooth" and "Filter spikes"
        bool factorTyping = false;
        bool operator==(const Enabling&) const = default;
    };
    enum class Apply { Rescale, Refresh };

    GraphOptions options;
    int minimum = 0;
    int maximum = 0;

    /// \brief Outliers only with Auto, the range only without it, the filter kinds only with Filter,
    /// typing the factor only when smoothing.
    Enabling Enabled() const;
    /// \brief An automatic range, or a manual one at least one unit wide.
    bool RangeUsable() const { return options.autoScale || maximum > minimum; }
    /// \brief Refresh when the outlier option, the filter kind or the smoothing factor changed, since they
    /// change the value range or the drawn values throughout; otherwise a rescale is enough.
    static Apply ApplyKind(const GraphOptions& before, const GraphOptions& after);
};

} // namespace vireloom
