#pragma once

#include "graphoptions.h"
#include "graphseries.h"
#include "graphview.h"
#include "timeaxis.h"
#include "timegrid.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace vireloom {

class GraphDataSource;

/// Everything a graph of a controller's log shows, without a window: up to 16 series, the time of
/// every record, the view, the value range over it, the time grid and the options. Record r runs
/// from 0 (the oldest) to count - 1; the arrays the log reads fill are newest first.
class GraphModel {
public:
    static constexpr int kMaxSeries = 16;
    static constexpr int kMaxRecords = LogLayout::kMaxRecords;
    /// The use flag of a variable that is an on/off point.
    static constexpr int kOnOffFlag = 2;
    /// The value range before any value widened it.
    static constexpr int kNoMinimum = 32767;
    static constexpr int kNoMaximum = -32767;

    enum class Crosshair { None = 0, FromAnalog = 1, FromOnOff = 2 };

    GraphModel();

    /// \brief Reads the series of the variables (the first kMaxSeries of them) and every record's time;
    /// the view takes every record. 1, or 0 when a variable could not be read in three attempts: the
    /// graph is then empty. A controller that is not in the list gives no series.
    int Create(GraphDataSource& source, const std::vector<std::string>& bareNames);
    /// \brief Reads every series and the times again, the pages of records new since the last read
    /// fetched afresh first; the view follows the start or end it was at and stays within the log.
    /// false when nothing was redone: the controller is gone or a series could not be read.
    bool Refresh(GraphDataSource& source);
    /// \brief The zoom buttons; true when the graph is to be refreshed.
    bool Zoom(int direction) { return m_view.Zoom(direction, m_recordCount); }
    /// \brief The scroll buttons; true when the graph is to be refreshed.
    bool Scroll(int steps) { return m_view.Scroll(steps, m_recordCount); }
    /// \brief The width of the time axis in pixels; the records are placed over the view again.
    void SetPlotWidth(int width);
    /// \brief The value range of every analog series over the view.
    void ComputeValueRange();
    /// \brief The tick and label spacing for the time between records first and last.
    void ChooseTimeGrid(int first, int last);
    /// \brief A manual value range, as the analog pane copies it in.
    void SetValueRange(int minimum, int maximum);
    void SetSelected(int legendIndex) { m_selected = legendIndex; }
    void SetCrosshair(Crosshair mode) { m_crosshair = mode; }
    GraphOptions& Options() { return m_options; }

    const GraphOptions& Options() const { return m_options; }
    int SeriesCount() const { return m_seriesCount; }
    const GraphSeries& Series(int i) const { return m_series[static_cast<size_t>(i)]; }
    const std::vector<std::string>& BareNames() const { return m_bareNames; }
    int AnalogCount() const { return m_analogCount; }
    int OnOffCount() const { return m_onOffCount; }
    int RecordCount() const { return m_recordCount; }
    const GraphView& View() const { return m_view; }
    int ValueMinimum() const { return m_valueMinimum; }
    int ValueMaximum() const { return m_valueMaximum; }
    int Selected() const { return m_selected; }
    Crosshair CrosshairMode() const { return m_crosshair; }
    int PlotWidth() const { return m_plotWidth; }
    double PixelsPerRecord() const { return m_pixelsPerRecord; }
    TimeGrid Grid() const { return m_grid; }
    const TimeAxis& Axis() const { return m_axis; }
    /// \brief The time (seconds since 1970) of record r; 0 for a record that is not stored.
    int64_t TimeOf(int record) const;
    /// \brief Month and day of the view's last record in local time; false when it has none.
    bool LastRecordDate(int& month, int& day) const;

private:
    bool ReadSeries(GraphDataSource& source, const std::string& name, std::vector<int32_t>& buffer, int& count);
    void InvalidateNewPages(GraphDataSource& source, int newCount);
    double PixelsFor(int span) const;
    void ScaleView(int first, int last, int span);

    GraphOptions m_options;
    int m_seriesCount = 0;
    int m_analogCount = 0;
    int m_onOffCount = 0;
    int m_recordCount = 0;
    int m_valueMinimum = kNoMinimum;
    int m_valueMaximum = kNoMaximum;
    int m_selected = -1;
    int m_plotWidth = 0;
    GraphView m_view;
    TimeGrid m_grid;
    std::array<GraphSeries, kMaxSeries> m_series;
    std::vector<std::string> m_bareNames;
    std::vector<int64_t> m_times; // kMaxRecords, newest first
    double m_pixelsPerRecord = 0;
    Crosshair m_crosshair = Crosshair::None;
    TimeAxis m_axis;
};

} // namespace vireloom
