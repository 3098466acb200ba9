#pragma once

#include "timegrid.h"

#include <cstdint>
#include <span>
#include <vector>

namespace vireloom {

/// The time axis both panes of a graph share: the x of every record in the view and the ticks and
/// labels at its full minutes. The local times are broken down once per read of the log, the
/// positions once per change of the view or of the pane's width.
class TimeAxis {
public:
    /// x of the value axis; the records start there.
    static constexpr int kLeft = 30;

    struct Tick {
        int x = 0;
        bool labelled = false;
        int hour = 0;
        int minute = 0;
    };

    /// \brief Breaks down the local time of records start + 1 .. end - 1 (newest-first times of count records).
    void ReadTimes(std::span<const int64_t> times, int count, int start, int end);
    /// \brief Places the records at ppr pixels each and the ticks of the grid among them.
    void Place(double pixelsPerRecord, TimeGrid grid);

    /// \brief x of any record: kLeft + (record - start) * ppr, truncated.
    int X(int record) const { return kLeft + static_cast<int>((record - m_start) * m_pixelsPerRecord); }
    /// \brief x of a record of the view, from the table of the last placing.
    int ViewX(int record) const { return m_x[static_cast<size_t>(record - m_start)]; }
    /// \brief The record under a pointer's x: the nearer of the two around it.
    int RecordAt(int x) const;
    const std::vector<Tick>& Ticks() const { return m_ticks; }
    int Start() const { return m_start; }
    int End() const { return m_end; }

private:
    int m_start = 0;
    int m_end = 0;
    double m_pixelsPerRecord = 0;
    std::vector<int16_t> m_minuteOfDay; // records start .. end - 1; -1 where no time was read
    std::vector<int> m_x;
    std::vector<Tick> m_ticks;
};

} // namespace vireloom
