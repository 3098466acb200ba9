// What the panes draw, without a window: the noise filters, the analog line with its gaps and its
// thinning to the pixel columns, the on/off bars, and the time axis's ticks and pointer lookup.

#include <gtest/gtest.h>

#include "core/history/analogscale.h"
#include "core/history/analogtrace.h"
#include "core/history/booleantrace.h"
#include "core/history/columnspans.h"
#include "core/history/graphoptions.h"
#include "core/history/graphseries.h"
#include "core/history/polylinedecimator.h"
#include "core/history/seriesfilter.h"
#include "core/history/timeaxis.h"

#include <cstdlib>
#include <string>
#include <vector>

using namespace vireloom;

namespace {

constexpr int kNoData = 0x8000;
constexpr int kNoDataSignExtended = -32768;

GraphSeries SeriesOf(const std::vector<int32_t>& oldestFirst)
{
    std::vector<int32_t> newestFirst(oldestFirst.rbegin(), oldestFirst.rend());
    GraphSeries series;
    series.Set(newestFirst, static_cast<int>(newestFirst.size()), false);
    return series;
}

GraphOptions Spikes(int factor)
{
    return GraphOptions{true, true, true, GraphOptions::FilterSpikes, factor};
}

GraphOptions Smoothing(int factor)
{
    return GraphOptions{true, true, true, GraphOptions::FilterSmooth, factor};
}

// Every record of the series through one filter, in record order; records without data are skipped.
std::vector<int> Filtered(const std::vector<int32_t>& oldestFirst, const GraphOptions& options, int from = 1)
{
    const GraphSeries series = SeriesOf(oldestFirst);
    SeriesFilter filter(series, options);
    std::vector<int> drawn;
    for (int r = from; r < series.Count(); ++r) {
        if (!GraphSeries::IsNoData(series.Value(r)))
            drawn.push_back(filter.Drawn(r, series.Value(r)));
    }
    return drawn;
}

// An axis placing records 0 .. count - 1 at ppr pixels each (times not needed for positions).
TimeAxis AxisOver(int count, double pixelsPerRecord)
{
    TimeAxis axis;
    const std::vector<int64_t> times(static_cast<size_t>(count), 0);
    axis.ReadTimes(times, count, 0, count);
    axis.Place(pixelsPerRecord, TimeGrid{});
    return axis;
}

std::vector<std::vector<QPoint>> Runs(const PolylineDecimator& line)
{
    std::vector<std::vector<QPoint>> runs;
    size_t at = 0;
    for (int length : line.RunLengths()) {
        runs.emplace_back(line.Points().begin() + static_cast<long>(at),
                          line.Points().begin() + static_cast<long>(at + static_cast<size_t>(length)));
        at += static_cast<size_t>(length);
    }
    return runs;
}

} // namespace

TEST(SpikeFilter, DrawsAFlatStretchAtItsMean)
{
    struct Case {
        std::string name;
        std::vector<int32_t> values; // oldest first; record 3 is the one looked at
        int factor;
        int drawn;
    };
    const std::vector<Case> cases = {
        {"neighbours 2 apart: drawn at their mean", {0, 0, 20, 40, 22, 0, 0}, 0, 21},
        {"neighbours 10 apart: its own value", {0, 0, 20, 40, 30, 0, 0}, 0, 40},
        {"exactly the factor from the mean stays", {0, 0, 20, 24, 20, 0, 0}, 4, 24},
        {"beyond the factor goes", {0, 0, 20, 25, 20, 0, 0}, 4, 20},
        {"a negative mean truncates toward zero", {0, 0, -3, 10, -4, 0, 0}, 0, -3},
        {"next to no data it is its own value", {0, 0, kNoData, 40, kNoData, 0, 0}, 0, 40},
        {"next to sign-extended no data too", {0, 0, kNoDataSignExtended, 40, kNoDataSignExtended, 0, 0}, 0, 40},
    };
    for (const Case& c : cases) {
        const GraphSeries series = SeriesOf(c.values);
        SeriesFilter filter(series, Spikes(c.factor));
        EXPECT_EQ(filter.Drawn(3, series.Value(3)), c.drawn) << c.name;
    }
}

TEST(SpikeFilter, LeavesTheTwoOldestAndTheNewestRecordAlone)
{
    const GraphSeries series = SeriesOf({0, 50, 0, 0, 50, 0});
    SeriesFilter filter(series, Spikes(0));
    EXPECT_EQ(filter.Drawn(1, 50), 50);
    EXPECT_EQ(filter.Drawn(4, 50), 0);  // record 4 = count - 2 is still filtered
    EXPECT_EQ(filter.Drawn(5, 99), 99); // the newest
}

TEST(SmoothingFilter, ExponentialAverageRoundedUp)
{
    EXPECT_EQ(Filtered({5, 0, 100, 100, 100, 100, 100}, Smoothing(0)), (std::vector<int>{0, 10, 19, 28, 35, 41}));
    // The state carries over records without data, in either form.
    EXPECT_EQ(Filtered({5, 0, kNoData, 100, kNoDataSignExtended, 100}, Smoothing(0)), (std::vector<int>{0, 10, 19}));
    // Factor 9: 99 % on the past; rounded up, the first step of 1.000...01 draws as 2.
    EXPECT_EQ(Filtered({5, 0, 100, 100}, Smoothing(9)), (std::vector<int>{0, 2, 2}));
    // The first value with data starts the average when the view's second record has none.
    EXPECT_EQ(Filtered({5, kNoData, 50, 100}, Smoothing(0)), (std::vector<int>{50, 55}));
    // Filter off: the values themselves.
    GraphOptions off = Smoothing(0);
    off.filter = false;
    EXPECT_EQ(Filtered({5, 0, 100, 100}, off), (std::vector<int>{0, 100, 100}));
}

TEST(AnalogLine, GapsAreBridgedAndTheStartWaitsForData)
{
    AnalogScale scale;
    scale.SetManual(0, 100, 140); // 1 pixel per unit: y = 120 - value
    const TimeAxis axis = AxisOver(6, 10);
    GraphOptions off;
    off.filter = false;
    PolylineDecimator line;

    AnalogTrace::Build(SeriesOf({kNoData, 10, kNoDataSignExtended, 30, kNoData, 50}), off, axis, scale, line);
    EXPECT_EQ(Runs(line), (std::vector<std::vector<QPoint>>{{{40, 110}, {60, 90}, {80, 70}}}));

    // A drawn value without data breaks the line there; a lone point draws nothing.
    GraphOptions smoothing;
    smoothing.filterKind = GraphOptions::FilterSmooth;
    AnalogTrace::Build(SeriesOf({10, 20, 30, 40, 50, 60}), smoothing, axis, scale, line);
    ASSERT_EQ(line.RunLengths().size(), 1u);
    PolylineDecimator broken;
    PolylineDecimator::Column column;
    for (int x : {1, 2, 0, 3, 0, 4, 5}) {
        if (x == 0) {
            broken.Break();
            continue;
        }
        column.Start(x, x);
        broken.AddColumn(column);
    }
    broken.Break();
    EXPECT_EQ(Runs(broken), (std::vector<std::vector<QPoint>>{{{1, 1}, {2, 2}}, {{4, 4}, {5, 5}}}));
}

TEST(AnalogLine, ThinnedToTheLowAndHighOfEachPixelColumn)
{
    AnalogScale scale;
    scale.SetManual(0, 1000, 1040); // 1 pixel per unit
    GraphOptions off;
    off.filter = false;
    // 1000 records over 100 pixels, a lone spike at record 505.
    std::vector<int32_t> values(1000);
    for (size_t r = 0; r < values.size(); ++r)
        values[r] = static_cast<int32_t>(100 + r % 7);
    values[505] = 900;
    const TimeAxis axis = AxisOver(1000, 0.1);
    PolylineDecimator line;
    AnalogTrace::Build(SeriesOf(values), off, axis, scale, line);
    ASSERT_EQ(line.RunLengths().size(), 1u);
    EXPECT_LE(line.Points().size(), 2u * 100u);
    int highest = 1040;
    for (const QPoint& p : line.Points())
        highest = std::min(highest, p.y());
    EXPECT_EQ(highest, scale.Y(900)); // the spike survives the thinning

    // Two points or fewer per column: exactly the points of every record.
    const TimeAxis wide = AxisOver(50, 0.5);
    std::vector<int32_t> ramp(50);
    for (size_t r = 0; r < ramp.size(); ++r)
        ramp[r] = static_cast<int32_t>(r * r % 97);
    AnalogTrace::Build(SeriesOf(ramp), off, wide, scale, line);
    std::vector<QPoint> every;
    for (int r = 0; r < 50; ++r) {
        const QPoint p(wide.ViewX(r), scale.Y(ramp[static_cast<size_t>(r)]));
        if (every.empty() || every.back() != p)
            every.push_back(p);
    }
    EXPECT_EQ(Runs(line), (std::vector<std::vector<QPoint>>{every}));
}

TEST(AnalogLine, DenseColumnsAsSpansReachingTheColumnBefore)
{
    // Column points as the decimator gives them, in the order the line reaches them.
    PolylineDecimator line;
    PolylineDecimator::Column column;
    const auto add = [&](int x, int first, int second) {
        column.Start(x, first);
        column.Take(second);
        line.AddColumn(column);
    };
    add(10, 5, 9);
    add(11, 7, 7);
    add(12, 4, 3);
    add(15, 8, 8); // across three columns without data
    line.Break();
    add(16, 1, 1); // a new run: not joined to the one before
    add(17, 2, 2);
    line.Break();
    ColumnSpans spans;
    spans.Build(line);
    const std::vector<QRect> expected = {QRect(10, 5, 1, 5), QRect(11, 7, 1, 3), QRect(12, 3, 1, 5),
                                         QRect(15, 8, 1, 1), QRect(16, 1, 1, 1), QRect(17, 1, 1, 2)};
    EXPECT_EQ(spans.Spans(), expected);
    EXPECT_EQ(spans.Jumps(), (std::vector<QLine>{QLine(12, 3, 15, 8)})); // from where the line left column 12
}

TEST(OnOffBar, SegmentsOfOneStateEndingAtTheirRecords)
{
    const TimeAxis axis = AxisOver(8, 10); // record r at x 30 + 10 r
    std::vector<BooleanTrace::Segment> segments;
    BooleanTrace::Build(SeriesOf({1, 0, 0, 1, kNoData, 1, kNoDataSignExtended, 0}), axis, segments);
    ASSERT_EQ(segments.size(), 3u);
    EXPECT_EQ((std::vector{segments[0].x0, segments[0].x1, int{segments[0].on}}), (std::vector{34, 50, 0}));
    EXPECT_EQ((std::vector{segments[1].x0, segments[1].x1, int{segments[1].on}}), (std::vector{50, 80, 1}));
    EXPECT_EQ((std::vector{segments[2].x0, segments[2].x1, int{segments[2].on}}), (std::vector{80, 100, 0}));

    // Records at or left of the bar's start are not drawn.
    BooleanTrace::Build(SeriesOf({1, 1, 0, 0}), AxisOver(4, 2), segments);
    ASSERT_EQ(segments.size(), 1u);
    EXPECT_EQ(segments[0].x0, 34);
    EXPECT_EQ(segments[0].x1, 36);
    EXPECT_FALSE(segments[0].on);
}

TEST(TimeAxisTicks, FullMinutesOfTheGridAndLabelsAtItsDoubles)
{
    setenv("TZ", "UTC", 1);
    tzset();
    // Ten hours of five-minute records from 09:55.
    const int count = 121;
    std::vector<int64_t> newestFirst(count);
    for (int r = 0; r < count; ++r)
        newestFirst[static_cast<size_t>(count - 1 - r)] = 1704102900 + 300 * r; // 2024-01-01 09:55 UTC
    TimeAxis axis;
    axis.ReadTimes(newestFirst, count, 0, count);
    axis.Place(5, TimeGrid::ForSpan(600 * 60));
    std::vector<std::string> ticks;
    for (const TimeAxis::Tick& tick : axis.Ticks())
        ticks.push_back(std::to_string(tick.hour) + ":" + std::to_string(tick.minute) + (tick.labelled ? "L" : ""));
    ASSERT_EQ(ticks.size(), 20u); // 10:00 .. 19:30; the first record of the view gets no tick
    EXPECT_EQ(ticks.front(), "10:0L");
    EXPECT_EQ(ticks[1], "10:30");
    EXPECT_EQ(ticks.back(), "19:30");
    EXPECT_EQ(axis.Ticks().front().x, 30 + 5 * 1);

    // A grid of 60 minutes: every full hour a tick, every second hour a label.
    axis.Place(5, TimeGrid::ForSpan(620 * 60));
    ASSERT_EQ(axis.Ticks().size(), 10u);
    EXPECT_TRUE(axis.Ticks()[0].labelled);  // 10:00
    EXPECT_FALSE(axis.Ticks()[1].labelled); // 11:00
    EXPECT_TRUE(axis.Ticks()[2].labelled);  // 12:00
}

TEST(TimeAxisTicks, PointerToTheNearerRecord)
{
    TimeAxis axis;
    const std::vector<int64_t> times(200, 0);
    axis.ReadTimes(times, 200, 100, 140);
    axis.Place(4, TimeGrid{});
    struct Case {
        int x, record;
    };
    // Records at x 30, 34, 38 ...: up to half the step past one it is still that one.
    for (const Case& c : std::vector<Case>{{30, 100}, {32, 100}, {33, 101}, {34, 101}, {70, 110}, {20, 98}, {-10, 90}})
        EXPECT_EQ(axis.RecordAt(c.x), c.record) << c.x;
    axis.Place(0, TimeGrid{}); // a view without width
    EXPECT_EQ(axis.RecordAt(500), 100);
}
