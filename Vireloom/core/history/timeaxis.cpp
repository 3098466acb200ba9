/*
 * Maps records to pixels and back, and picks the records that get a time tick. ReadTimes must come
 * first, since it sets the view and the minute table from which Place fills the positions and
 * ticks.
 */
#include "timeaxis.h"

#include "core/time/localtime.h"

#include <algorithm>

namespace vireloom {

void TimeAxis::ReadTimes(std::span<const int64_t> times, int count, int start, int end)
{
    m_start = start;
    m_end = std::max(start, end);
    m_minuteOfDay.assign(static_cast<size_t>(m_end - m_start), -1);
    for (int r = start + 1; r < end; ++r) {
        // The times run newest first: with 100 records, record 99 is at index 0.
        const int index = count - 1 - r;
        if (index < 0 || static_cast<size_t>(index) >= times.size())
            continue;
        const LocalTime local = LocalTime::of(times[static_cast<size_t>(index)]);
        m_minuteOfDay[static_cast<size_t>(r - start)] = static_cast<int16_t>(local.hour * 60 + local.minute);
    }
}

void TimeAxis::Place(double pixelsPerRecord, TimeGrid grid)
{
    m_pixelsPerRecord = pixelsPerRecord;
    m_x.resize(m_minuteOfDay.size());
    for (int r = m_start; r < m_end; ++r)
        m_x[static_cast<size_t>(r - m_start)] = X(r);
    m_ticks.clear();
    // The tick test looks at the minute alone, so ticks of an hour or more fall on every full hour.
    for (size_t i = 1; i < m_minuteOfDay.size(); ++i) {
        const int minuteOfDay = m_minuteOfDay[i];
        if (minuteOfDay < 0 || minuteOfDay % 60 % grid.Tick() != 0)
            continue;
        // With ticks every 20 and labels every 40 minutes, 13:20 (minute 800) is labelled and
        // 13:40 (820) is not.
        m_ticks.push_back({m_x[i], minuteOfDay % grid.Label() == 0, minuteOfDay / 60, minuteOfDay % 60});
    }
}

int TimeAxis::RecordAt(int x) const
{
    if (m_pixelsPerRecord <= 0)
        return m_start;
    const int record = m_start + static_cast<int>((x - kLeft) / m_pixelsPerRecord);
    // At 10 pixels per record from start 0, x 47 first gives record 1 at x 40; 47 is past 45, so
    // record 2 is nearer.
    return x > X(record) + static_cast<int>(m_pixelsPerRecord) * 0.5 ? record + 1 : record;
}

} // namespace vireloom
