#pragma once

class QPainter;

namespace vireloom {

class TimeAxis;

/// The time axis both graph panes draw along their bottom: the line, a tick at each full minute of
/// the grid and the "h:mm" labels centred under theirs.
class TimeAxisPainter {
public:
    static void Draw(QPainter& painter, const TimeAxis& axis, int width, int height);
};

} // namespace vireloom
