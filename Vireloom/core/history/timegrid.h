#pragma once

#include <cstdint>

namespace vireloom {

/// The spacing of the time ticks and labels of a graph, in minutes.
class TimeGrid {
public:
    /// \brief About twenty ticks over the span: 5, 10, 15 or 20 minutes, else a multiple of 30;
    /// labels at every second tick. A span of no time gives 5 and 10.
    static TimeGrid ForSpan(int64_t seconds);

    int Tick() const { return m_tick; }
    int Label() const { return m_label; }

private:
    int m_tick = 5;
    int m_label = 10;
};

} // namespace vireloom
