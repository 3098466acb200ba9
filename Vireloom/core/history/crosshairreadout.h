#pragma once

#include <QString>

#include <cstdint>

namespace vireloom {

/// The status texts of the graph panes: the record under the crosshair, and the ready text.
class CrosshairReadout {
public:
    /// \brief "%-30s  value: %d": the record's local time ("Monday, March 06, 2006 14:30") and the value.
    static QString Analog(int64_t stamp, int value);
    /// \brief "%-30s": the record's local time.
    static QString OnOff(int64_t stamp);
    static QString Ready();
};

} // namespace vireloom
