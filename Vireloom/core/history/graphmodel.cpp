/*
 * Loads a controller's logged series and record times through a GraphDataSource and derives the
 * view, value range, time grid and pixel scale from them. Create() does the first load and
 * Refresh() repeats it for the same names, carrying the view along. Both end in
 * ComputeValueRange() and then ScaleView(), which need the new record count and view to be set
 * already. Stored arrays run newest first while records are numbered from the oldest, so TimeOf()
 * mirrors the index.
 */
#include "graphmodel.h"

#include "axisrange.h"
#include "core/time/localtime.h"
#include "graphdatasource.h"

#include <algorithm>

namespace vireloom {

namespace {

constexpr int kReadAttempts = 3;
constexpr int kTimeStep = 5;
constexpr double kTimeMargin = 0.1;

} // namespace

GraphModel::GraphModel() : m_times(kMaxRecords, 0) {}

int GraphModel::Create(GraphDataSource& source, const std::vector<std::string>& bareNames)
{
    m_options = GraphOptions{};
    m_selected = -1;
    m_seriesCount = m_analogCount = m_onOffCount = 0;
    m_bareNames.assign(bareNames.begin(), bareNames.begin() + std::min<size_t>(bareNames.size(), kMaxSeries));
    const bool found = source.Found();
    std::vector<int32_t> buffer(kMaxRecords);
    int count = 0;
    for (const std::string& name : m_bareNames) {
        // With no controller every name is skipped and count stays 0, so Create still returns 1
        // with an empty view.
        if (!found)
            continue;
        const bool onOff = (source.VariableFlags(name) & kOnOffFlag) != 0;
        if (!ReadSeries(source, name, buffer, count)) {
            m_recordCount = 0;
            m_view.Set(0, 0);
            ScaleView(0, 0, 0);
            return 0;
        }
        m_series[static_cast<size_t>(m_seriesCount++)].Set(buffer, count, onOff);
        ++(onOff ? m_onOffCount : m_analogCount);
    }
    if (found)
        source.GetLogTimes(m_times);
    // The count comes from the last series read; clamping it keeps every index TimeOf() forms
    // inside m_times.
    m_recordCount = std::clamp(count, 0, kMaxRecords);
    m_view.Set(0, m_recordCount);
    ComputeValueRange();
    int lower = 0;
    int upper = 0;
    AxisRange(0, m_recordCount, kTimeStep, kTimeMargin, lower, upper);
    // The margin always reaches past both ends, so the clamps decide: 100 records give -15..115,
    // cut to 0..99 and a span of 99.
    lower = std::max(lower, 0);
    upper = std::min(upper, m_recordCount - 1);
    ScaleView(lower, upper, upper - lower);
    return 1;
}

bool GraphModel::ReadSeries(GraphDataSource& source, const std::string& name, std::vector<int32_t>& buffer,
                            int& count)
{
    for (int attempt = 0; attempt < kReadAttempts; ++attempt) {
        // Entries a failed or shorter read leaves alone must not show a record that is not there.
        std::fill(buffer.begin(), buffer.end(), GraphSeries::kNoData);
        if (source.GetLogSeries(name, buffer, count) != 0)
            return true;
    }
    return false;
}

bool GraphModel::Refresh(GraphDataSource& source)
{
    if (!source.Found())
        return false;
    // Both edges must be tested against the old view and old count, before the new count replaces
    // them.
    const bool atStart = m_view.AtStart();
    const bool atEnd = m_view.AtEnd(m_recordCount);
    // Each successful series read can replace this count; with no series it is the one taken over
    // below.
    int count = source.RecordCount();
    InvalidateNewPages(source, count);
    std::vector<int32_t> buffer(kMaxRecords);
    for (int i = 0; i < m_seriesCount; ++i) {
        const std::string& name = m_bareNames[static_cast<size_t>(i)];
        // Returning here leaves m_recordCount as it was, so the next Refresh invalidates the pages
        // of the new records again.
        if (!ReadSeries(source, name, buffer, count))
            return false;
        m_series[static_cast<size_t>(i)].Set(buffer, count, (source.VariableFlags(name) & kOnOffFlag) != 0);
    }
    source.GetLogTimes(m_times);
    // Taken over also when smaller: after a reset of the log the old count names records that are gone.
    m_recordCount = std::clamp(count, 0, kMaxRecords);
    m_view.Follow(atStart, atEnd, m_recordCount);
    ComputeValueRange();
    ScaleView(m_view.Start(), m_view.End(), m_view.Span());
    return true;
}

// Before any series reads them, so that no series shows cached bytes of the records written since.
void GraphModel::InvalidateNewPages(GraphDataSource& source, int newCount)
{
    int previous = -1;
    // Growth from 100 to 103 records visits k = 0, 1, 2, the three newest; an unchanged or smaller
    // count visits none. Neighbouring records on one page invalidate it once.
    for (int k = 0; k < newCount - m_recordCount; ++k) {
        const int page = source.RecordPage(k);
        if (page < 0 || page == previous)
            continue; // a negative page would discard the whole image
        source.InvalidateLogPage(page);
        previous = page;
    }
}

void GraphModel::SetPlotWidth(int width)
{
    m_plotWidth = width;
    // A new width changes neither the times nor the grid, so only the scale and the placement are
    // redone.
    m_pixelsPerRecord = PixelsFor(m_view.Span());
    m_axis.Place(m_pixelsPerRecord, m_grid);
}

double GraphModel::PixelsFor(int span) const
{
    // An empty or inverted span gives 0 instead of a division by zero.
    return span >= 1 ? static_cast<double>(m_plotWidth) / span : 0;
}

// The grid reads the times of both records, so it needs two stored records a span apart.
void GraphModel::ScaleView(int first, int last, int span)
{
    m_pixelsPerRecord = PixelsFor(span);
    // last must name a stored record, so a view ending at the record count itself would get the
    // default grid. Create() passes count - 1, and Follow() limits the view's end to that.
    if (first >= 0 && first < last && last < m_recordCount)
        ChooseTimeGrid(first, last);
    else
        m_grid = TimeGrid{};
    m_axis.ReadTimes(m_times, m_recordCount, m_view.Start(), m_view.End());
    m_axis.Place(m_pixelsPerRecord, m_grid);
}

void GraphModel::ComputeValueRange()
{
    // The range starts inverted so that the first value sets both ends, and each analog series
    // widens it further. With no values it stays inverted. A range from SetValueRange() lasts
    // until this runs again, as it does in every successful Refresh().
    m_valueMinimum = kNoMinimum;
    m_valueMaximum = kNoMaximum;
    for (int i = 0; i < m_seriesCount; ++i)
        m_series[static_cast<size_t>(i)].GetRange(m_valueMinimum, m_valueMaximum, m_view.Start(), m_view.End(),
                                                  m_options.ignoreOutliers);
}

void GraphModel::ChooseTimeGrid(int first, int last)
{
    m_grid = TimeGrid::ForSpan(TimeOf(last) - TimeOf(first));
}

void GraphModel::SetValueRange(int minimum, int maximum)
{
    m_valueMinimum = minimum;
    m_valueMaximum = maximum;
}

int64_t GraphModel::TimeOf(int record) const
{
    // With 100 records, record 0 is at index 99 and record 99 at index 0; a record past the newest
    // makes the index negative.
    const int index = m_recordCount - 1 - record;
    return record >= 0 && index >= 0 ? m_times[static_cast<size_t>(index)] : 0;
}

bool GraphModel::LastRecordDate(int& month, int& day) const
{
    // The view's end is exclusive, so its last record is one before it.
    const int record = m_view.End() - 1;
    if (record < 0 || record >= m_recordCount)
        return false;
    const LocalTime local = LocalTime::of(TimeOf(record));
    month = local.month;
    day = local.day;
    return true;
}

} // namespace vireloom
