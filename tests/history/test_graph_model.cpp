// The graph's model over a scripted log: what a graph reads at creation and at each refresh, how the
// view follows a log that grows or shrinks, and the order of page invalidation and series reads.

#include <gtest/gtest.h>

#include "core/history/graphmodel.h"
#include "fakegraphsource.h"

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

using vireloom::GraphModel;
using vireloom::GraphSeries;
using vireloom::test::FakeGraphSource;

namespace {

constexpr int kNoData = 0x8000;

class GraphModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        source.variables["temp"].flags = 4 | 1;
        source.variables["rh"].flags = 4;
        source.variables["fan"].flags = 8 | 2;
        Log(100);
        model.SetPlotWidth(990);
    }

    // A log of count records: temp = 200 + r, rh = 500 - r, fan on every other ten records.
    void Log(int count)
    {
        source.SetRecords(count);
        for (int r = 0; r < count; ++r) {
            source.variables["temp"].oldestFirst[static_cast<size_t>(r)] = 200 + r;
            source.variables["rh"].oldestFirst[static_cast<size_t>(r)] = 500 - r;
            source.variables["fan"].oldestFirst[static_cast<size_t>(r)] = r / 10 % 2;
        }
    }

    FakeGraphSource source;
    GraphModel model;
};

} // namespace

TEST_F(GraphModelTest, CreateReadsEveryVariableAndTheTimes)
{
    ASSERT_EQ(model.Create(source, {"temp", "fan", "rh"}), 1);
    EXPECT_EQ(model.SeriesCount(), 3);
    EXPECT_EQ(model.AnalogCount(), 2);
    EXPECT_EQ(model.OnOffCount(), 1);
    EXPECT_TRUE(model.Series(1).OnOff());
    EXPECT_EQ(model.RecordCount(), 100);
    EXPECT_EQ(model.Series(0).Value(0), 200);  // the oldest record
    EXPECT_EQ(model.Series(0).Value(99), 299); // the newest
    EXPECT_EQ(model.TimeOf(0), source.oldestFirstTimes.front());
    EXPECT_EQ(model.TimeOf(99), source.oldestFirstTimes.back());
    EXPECT_EQ(model.View().Start(), 0);
    EXPECT_EQ(model.View().End(), 100);
    // The range of the analog series only (the fan's 0 and 1 do not count).
    EXPECT_EQ(model.ValueMinimum(), 200);
    EXPECT_EQ(model.ValueMaximum(), 500);
    EXPECT_DOUBLE_EQ(model.PixelsPerRecord(), 990.0 / 99); // records 0 .. 99 span the axis
    EXPECT_EQ(model.Grid().Tick(), 30); // 495 minutes: t = 24, up to a multiple of 30
}

TEST_F(GraphModelTest, CreateFailuresLeaveAnEmptyGraph)
{
    // A variable that is not logged is asked three times, then the graph is empty.
    EXPECT_EQ(model.Create(source, {"temp", "missing", "rh"}), 0);
    EXPECT_EQ(source.CallsStartingWith("series missing"), 3);
    EXPECT_EQ(source.CallsStartingWith("series rh"), 0);
    EXPECT_EQ(model.RecordCount(), 0);
    EXPECT_EQ(model.View().End(), 0);
    EXPECT_EQ(model.PixelsPerRecord(), 0);
    EXPECT_FALSE(model.Zoom(1));
    EXPECT_FALSE(model.Scroll(100));

    // Two failed reads are forgiven.
    source.failuresLeft = 2;
    EXPECT_EQ(GraphModel().Create(source, {"temp"}), 1);

    // A controller that is not in the list: no series, no times, but no failure either.
    source.found = false;
    source.calls.clear();
    GraphModel unknown;
    EXPECT_EQ(unknown.Create(source, {"temp"}), 1);
    EXPECT_EQ(unknown.SeriesCount(), 0);
    EXPECT_TRUE(source.calls.empty());
    EXPECT_EQ(unknown.BareNames(), (std::vector<std::string>{"temp"}));
}

TEST_F(GraphModelTest, AtMostSixteenSeries)
{
    std::vector<std::string> names(17, "temp");
    ASSERT_EQ(model.Create(source, names), 1);
    EXPECT_EQ(model.SeriesCount(), 16);
    EXPECT_EQ(model.BareNames().size(), 16u);
}

TEST_F(GraphModelTest, RefreshOfAGrowingLogInvalidatesTheNewPagesBeforeAnyRead)
{
    ASSERT_EQ(model.Create(source, {"temp", "rh"}), 1);
    ASSERT_TRUE(model.Scroll(100) || model.View().AtEnd(100));
    ASSERT_TRUE(model.Refresh(source)); // the view now ends at the newest record but one
    EXPECT_EQ(model.View().End(), 99);
    Log(130);
    source.pagesKnownFrom = 5; // records 0 .. 4 answer no page
    source.calls.clear();
    ASSERT_TRUE(model.Refresh(source));

    // Records 5 .. 29 (newest first) lie on pages 10 .. 12, each invalidated once, before the reads.
    const std::vector<std::string> expected = {"invalidate 12", "invalidate 11", "invalidate 10", "series temp",
                                               "series rh",     "times"};
    EXPECT_EQ(source.calls, expected);
    EXPECT_EQ(model.RecordCount(), 130);
    EXPECT_EQ(model.View().End(), 129); // at the end, it follows
    EXPECT_EQ(model.Series(0).Value(129), 329);
    EXPECT_EQ(model.ValueMaximum(), 500);

    // A view inside the log stays where it is.
    model.Zoom(1);
    ASSERT_TRUE(model.Refresh(source));
    const int start = model.View().Start();
    const int end = model.View().End();
    Log(140);
    ASSERT_TRUE(model.Refresh(source));
    EXPECT_EQ(model.View().Start(), start);
    EXPECT_EQ(model.View().End(), end);
}

TEST_F(GraphModelTest, RefreshTakesOverAShrunkLog)
{
    Log(1000);
    ASSERT_EQ(model.Create(source, {"temp", "fan"}), 1);
    model.Zoom(1);
    model.Zoom(1); // 375 .. 625
    ASSERT_TRUE(model.Refresh(source));
    Log(200); // the log was reset and has grown again
    for (auto& value : source.variables["temp"].oldestFirst)
        value = 7;
    ASSERT_TRUE(model.Refresh(source));
    EXPECT_EQ(model.RecordCount(), 200);
    EXPECT_LT(model.View().Start(), model.View().End());
    EXPECT_LE(model.View().End(), 199);
    EXPECT_EQ(model.Series(0).Value(150), 7);
    EXPECT_EQ(model.Series(0).Value(200), kNoData); // nothing of the old log is left to draw
    EXPECT_EQ(model.TimeOf(200), 0);
    EXPECT_EQ(model.ValueMinimum(), 7);
    EXPECT_EQ(model.ValueMaximum(), 7);
    EXPECT_EQ(model.Axis().End(), model.View().End());

    Log(1); // down to one record: the empty graph's rules
    ASSERT_TRUE(model.Refresh(source));
    EXPECT_EQ(model.View().Start(), 0);
    EXPECT_EQ(model.View().End(), 0);
    EXPECT_EQ(model.PixelsPerRecord(), 0);
    EXPECT_EQ(model.Grid().Tick(), 5);
}

TEST_F(GraphModelTest, AFailedRefreshKeepsTheGraph)
{
    ASSERT_EQ(model.Create(source, {"temp", "rh"}), 1);
    Log(150);
    source.variables.erase("rh");
    EXPECT_FALSE(model.Refresh(source));
    EXPECT_EQ(model.RecordCount(), 100);
    EXPECT_EQ(model.View().End(), 100);
    EXPECT_EQ(source.CallsStartingWith("times"), 1); // only at creation

    source.found = false;
    EXPECT_FALSE(model.Refresh(source));
}

TEST_F(GraphModelTest, ScrollToTheEndKeepsTheSpan)
{
    ASSERT_EQ(model.Create(source, {"temp"}), 1);
    model.Zoom(1); // 25 .. 75
    ASSERT_TRUE(model.Refresh(source));
    ASSERT_TRUE(model.Scroll(-100));
    ASSERT_TRUE(model.Refresh(source));
    EXPECT_EQ(model.View().Start(), 0);
    EXPECT_EQ(model.View().End(), 50);
    ASSERT_TRUE(model.Scroll(100));
    ASSERT_TRUE(model.Refresh(source));
    EXPECT_EQ(model.View().Start(), 49);
    EXPECT_EQ(model.View().End(), 99);
    EXPECT_DOUBLE_EQ(model.PixelsPerRecord(), 990.0 / 50);
    // The range covers the view only.
    EXPECT_EQ(model.ValueMinimum(), 200 + 49);
}

TEST_F(GraphModelTest, TimeGridAndLastRecordDate)
{
    Log(121); // ten hours of five-minute records
    ASSERT_EQ(model.Create(source, {"temp"}), 1);
    model.ChooseTimeGrid(0, 120);
    EXPECT_EQ(model.Grid().Tick(), 30);
    EXPECT_EQ(model.Grid().Label(), 60);
    model.ChooseTimeGrid(0, 18); // 90 minutes
    EXPECT_EQ(model.Grid().Tick(), 5);
    EXPECT_EQ(model.Grid().Label(), 10);

    int month = 0;
    int day = 0;
    ASSERT_TRUE(model.LastRecordDate(month, day));
    const std::time_t newest = static_cast<std::time_t>(source.oldestFirstTimes.back());
    std::tm parts{};
    gmtime_r(&newest, &parts);
    EXPECT_EQ(month, parts.tm_mon + 1);
    EXPECT_EQ(day, parts.tm_mday);
    EXPECT_FALSE(GraphModel().LastRecordDate(month, day));
}

TEST_F(GraphModelTest, NoDataInBothFormsStaysOutOfTheRange)
{
    source.variables["temp"].oldestFirst[10] = kNoData;
    source.variables["temp"].oldestFirst[20] = -32768;
    source.variables["rh"].oldestFirst.assign(100, -32768);
    ASSERT_EQ(model.Create(source, {"temp", "rh"}), 1);
    EXPECT_EQ(model.ValueMinimum(), 200);
    EXPECT_EQ(model.ValueMaximum(), 299);
}
