// The value range of a series (no data, three standard deviations), the rounding of axis ranges,
// the spacing of the time grid and the value axis's mapping both ways.

#include <gtest/gtest.h>

#include "core/history/analogscale.h"
#include "core/history/axisrange.h"
#include "core/history/graphseries.h"
#include "core/history/timegrid.h"

#include <string>
#include <vector>

using namespace vireloom;

namespace {

// The no-data mark as an unsigned 16-bit reading, 32768 in an int. The constant below is the same
// bit pattern read as signed. A series may hold either form, so both have to stay out of a range.
constexpr int kNoData = 0x8000;
constexpr int kNoDataSignExtended = -32768;

// A series from values given oldest first, as a reader thinks of records.
GraphSeries SeriesOf(std::vector<int32_t> oldestFirst, bool onOff = false)
{
    // Set takes the newest value first, so the list is turned round: {10, 20, 30} goes in as {30,
    // 20, 10} and record 0 still reads 10.
    std::vector<int32_t> newestFirst(oldestFirst.rbegin(), oldestFirst.rend());
    GraphSeries series;
    series.Set(newestFirst, static_cast<int>(newestFirst.size()), onOff);
    return series;
}

std::vector<int32_t> Repeated(int value, int times, std::vector<int32_t> tail)
{
    std::vector<int32_t> values(static_cast<size_t>(times), value);
    values.insert(values.end(), tail.begin(), tail.end());
    return values;
}

// One row of the table below: found is GetRange's result, and minimum and maximum are what the
// caller's two variables hold after the call.
struct RangeCase {
    std::string name;
    std::vector<int32_t> values;
    bool rejectOutliers;
    int found;
    int minimum;
    int maximum;
};

} // namespace

TEST(GraphSeriesRange, OutliersNoDataAndCounts)
{
    // The expected results fit the sample deviation, which divides by n - 1. Nine zeros, 1 and 10
    // have mean 1 and deviation sqrt(90 / 10) = 3, so 10 lies exactly 9 away and stays. With 11 in
    // its place the mean is 1.09 and three deviations are 9.900, less than the distance of 9.909,
    // so it goes. A lone far value among ten reaches only 9 / sqrt(10) = 2.85 deviations; among
    // eleven it reaches 3.02.
    const std::vector<RangeCase> cases = {
        {"nine values never reject", Repeated(0, 8, {1000}), true, 1, 0, 1000},
        {"a value exactly at three deviations stays", Repeated(0, 9, {1, 10}), true, 1, 0, 10},
        {"a value just beyond three deviations goes", Repeated(0, 9, {1, 11}), true, 1, 0, 1},
        {"a far value among eleven goes", Repeated(0, 10, {1000}), true, 1, 0, 0},
        {"without the option every value counts", Repeated(0, 10, {1000}), false, 1, 0, 1000},
        {"no data in both forms is left out", {5, kNoData, kNoDataSignExtended, 7}, true, 1, 5, 7},
        {"no data among eleven does not count towards ten",
         Repeated(0, 9, {kNoData, kNoDataSignExtended, 1000}), true, 1, 0, 1000},
        {"only no data leaves the range alone", {kNoData, kNoDataSignExtended}, true, 0, 32767, -32767},
    };
    for (const RangeCase& c : cases) {
        // An inverted range, so that the first value counted replaces both ends. Where no value
        // counts, it has to come back unchanged.
        int minimum = 32767;
        int maximum = -32767;
        const GraphSeries series = SeriesOf(c.values);
        EXPECT_EQ(series.GetRange(minimum, maximum, 0, series.Count(), c.rejectOutliers), c.found) << c.name;
        EXPECT_EQ(minimum, c.minimum) << c.name;
        EXPECT_EQ(maximum, c.maximum) << c.name;
    }
}

TEST(GraphSeriesRange, ViewBoundsCarryOverAndOnOff)
{
    const GraphSeries series = SeriesOf({10, 20, 30, 40});
    EXPECT_EQ(series.Value(0), 10); // record 0 is the oldest although the buffer is newest first
    EXPECT_EQ(series.Value(3), 40);
    EXPECT_EQ(series.Value(4), kNoData);
    EXPECT_EQ(series.Value(-1), kNoData);

    // These two variables pass through all the calls below: GetRange widens the range it is given,
    // which lets several series share one. 20 .. 30 from this series becomes -5 .. 100 with the
    // next, and the on/off and empty series leave it alone.
    int minimum = 32767;
    int maximum = -32767;
    EXPECT_EQ(series.GetRange(minimum, maximum, 1, 3, true), 1); // records 1 and 2
    EXPECT_EQ(minimum, 20);
    EXPECT_EQ(maximum, 30);
    EXPECT_EQ(SeriesOf({-5, 100}).GetRange(minimum, maximum, -10, 99, true), 1); // carried, bounds clamped
    EXPECT_EQ(minimum, -5);
    EXPECT_EQ(maximum, 100);
    EXPECT_EQ(SeriesOf({-1000, 1000}, true).GetRange(minimum, maximum, 0, 2, true), 0);
    EXPECT_EQ(minimum, -5);
    EXPECT_EQ(GraphSeries{}.GetRange(minimum, maximum, 0, 2, true), 0);
}

TEST(GraphSeriesRange, ASetWithFewerValuesShowsNoOldEntries)
{
    GraphSeries series = SeriesOf(Repeated(7, 100, {}));
    const std::vector<int32_t> shorter = {1, 2, 3};
    // The three values are the newest of five records, so records 4, 3 and 2 read 1, 2 and 3.
    // Records 1 and 0 have no value and must not show the 7s of the first Set.
    series.Set(shorter, 5, false); // a count beyond the values given
    EXPECT_EQ(series.Value(4), 1);
    EXPECT_EQ(series.Value(0), kNoData);
    EXPECT_EQ(series.Value(1), kNoData);
}

TEST(AxisRangeRounding, OutwardToTheStep)
{
    struct Case {
        int a, b, margin, lower, upper;
    };
    // 12 to 47 spans 35, a tenth of which is 3.5, giving a margin of 5; a tenth of exactly 10 goes
    // on to 15. A bound already on a multiple of 5 still moves out by a margin, as 10 does to 5.
    // The last row's results exceed 16 bits, so the bounds need a full int.
    const std::vector<Case> cases = {
        {12, 47, 5, 10, 50}, {10, 47, 5, 5, 50},     {47, 12, 5, 10, 50},
        {-12, -3, 5, -15, 5}, {0, 100, 15, -15, 115}, {32767, -32767, 6555, -39320, 39320},
    };
    for (const Case& c : cases) {
        int lower = 0;
        int upper = 0;
        EXPECT_EQ(AxisRange(c.a, c.b, 5, 0.1, lower, upper), c.margin) << c.a << ".." << c.b;
        EXPECT_EQ(lower, c.lower) << c.a << ".." << c.b;
        EXPECT_EQ(upper, c.upper) << c.a << ".." << c.b;
    }
}

TEST(TimeGridSpacing, ByTheSpanInMinutes)
{
    struct Case {
        int64_t minutes;
        int tick, label;
    };
    // The ticks fit a twentieth of the span in whole minutes, rounded up to a usable spacing: 399
    // gives 19 and so 20, 400 gives 20 and moves on to 30, 620 gives 31 and so 60. A label stands
    // at every second tick.
    const std::vector<Case> cases = {{90, 5, 10},    {399, 20, 40},   {400, 30, 60},      {600, 30, 60},
                                     {620, 60, 120}, {43200, 2160, 4320}, {0, 5, 10}, {-600, 5, 10}};
    for (const Case& c : cases) {
        const TimeGrid grid = TimeGrid::ForSpan(c.minutes * 60);
        EXPECT_EQ(grid.Tick(), c.tick) << c.minutes;
        EXPECT_EQ(grid.Label(), c.label) << c.minutes;
    }
}

TEST(AnalogScaleMapping, ValuesToPixelsAndBack)
{
    AnalogScale scale;
    // 12 .. 47 rounds to 10 .. 50. With 20 pixels kept free at top and bottom, 200 of the 240 are
    // left for 40 units, 5 pixels each.
    scale.SetAuto(12, 47, 240);
    EXPECT_EQ(scale.Lower(), 10);
    EXPECT_EQ(scale.Upper(), 50);
    EXPECT_EQ(scale.Step(), 5);
    EXPECT_EQ(scale.Y(10), 220);
    EXPECT_EQ(scale.Y(50), 20);
    for (int v = 10; v <= 50; ++v)
        EXPECT_EQ(scale.ValueAt(scale.Y(v)), v) << v;
    EXPECT_EQ(scale.ValueAt(scale.Y(30) + 2), 30); // nearer to 30 than to 29 (5 pixels per unit)
    EXPECT_EQ(scale.ValueAt(scale.Y(30) + 3), 29);

    scale.SetManual(-100, 100, 240);
    EXPECT_EQ(scale.Lower(), -100);
    EXPECT_EQ(scale.Upper(), 100);
    EXPECT_EQ(scale.Step(), 25); // the margin AxisRange would give the range
    EXPECT_EQ(scale.Y(0), 120);
}

TEST(AnalogScaleMapping, AManualRangeOfNoWidthDividesByNothing)
{
    AnalogScale scale;
    for (const auto& [lower, upper] : std::vector<std::pair<int, int>>{{50, 50}, {60, 40}}) {
        // Both an empty and a reversed range give zero pixels per unit, so ValueAt cannot divide
        // by it and answers the lower bound instead.
        scale.SetManual(lower, upper, 240);
        EXPECT_EQ(scale.PixelsPerUnit(), 0);
        EXPECT_EQ(scale.Y(1000), 220); // the base line
        EXPECT_EQ(scale.ValueAt(100), lower);
    }
}
