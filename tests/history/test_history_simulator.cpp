// The graph's model over a simulated controller, through the controller record's real log reads:
// the series are the records the controller wrote, a grown log costs one fetch per new page for
// all series together, and a controller that stops answering ends the graph in bounded time.

#include <gtest/gtest.h>

#include "qtapplicationenvironment.h"

#include "core/history/controllergraphsource.h"
#include "core/history/graphmodel.h"
#include "core/reads/recordreads.h"
#include "core/records/moorwarden.h"
#include "network.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

using namespace vireloom;

namespace {

const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new test::QtApplicationEnvironment);

class GraphOverSimulator : public ::testing::Test {
protected:
    void SetUp() override
    {
        sim::ControllerDescription gh1;
        gh1.name = "GH1";
        gh1.loggedNames = {"t1", "rh", "co2"};
        description.controllers = {gh1};
        network = std::make_unique<sim::Network>(description);
        std::string error;
        ASSERT_TRUE(network->start(error)) << error;
        entry = "GH1 (" + network->controllerAddress(0) + ")";
        manager.SetReads(&reads);
        ASSERT_EQ(manager.AddController(entry), 1);
        manager.GetController(0).SetLogVariableNames(gh1.loggedNames);
        source = std::make_unique<ControllerGraphSource>(manager, entry);
    }

    // Record k holds t1 = k, rh = 1000 - k, co2 = no data on every tenth record.
    void LogRecords(int count)
    {
        network->withController(0, [&](sim::ControllerState& s) {
            for (int i = 0; i < count; ++i, ++written) {
                const int16_t co2 = written % 10 == 0 ? int16_t{-32768} : static_cast<int16_t>(400 + written);
                const std::vector<int16_t> values = {static_cast<int16_t>(written),
                                                     static_cast<int16_t>(1000 - written), co2};
                s.memory.append({2024, 5, 1 + written / 288, written / 12 % 24, written * 5 % 60}, values);
            }
        });
        ASSERT_EQ(manager.GetController(0).RequestLogInfo(), 1);
    }

    int PageRequests() const
    {
        int count = 0;
        for (const auto& text : network->requestLog().texts(0))
            count += text.rfind("<5 ", 0) == 0 ? 1 : 0;
        return count;
    }

    sim::NetworkDescription description;
    std::unique_ptr<sim::Network> network;
    RecordReads reads;
    Moorwarden manager;
    std::string entry;
    std::unique_ptr<ControllerGraphSource> source;
    GraphModel model;
    int written = 0;
};

} // namespace

TEST_F(GraphOverSimulator, SeriesAreTheRecordsTheControllerWrote)
{
    LogRecords(500);
    ASSERT_EQ(model.Create(*source, {"t1", "rh", "co2"}), 1);
    ASSERT_EQ(model.RecordCount(), 500);
    for (int r : {0, 1, 250, 499}) {
        EXPECT_EQ(model.Series(0).Value(r), r);
        EXPECT_EQ(model.Series(1).Value(r), 1000 - r);
        EXPECT_EQ(GraphSeries::IsNoData(model.Series(2).Value(r)), r % 10 == 0) << r;
    }
    EXPECT_EQ(model.ValueMinimum(), 0);
    EXPECT_EQ(model.ValueMaximum(), 1000);
    EXPECT_EQ(source->ControllerIndex(), 0);
}

TEST_F(GraphOverSimulator, AGrownLogCostsOneFetchPerNewPage)
{
    LogRecords(500); // 11 bytes a record: pages 1 .. 6
    ASSERT_EQ(model.Create(*source, {"t1", "rh", "co2"}), 1);
    ASSERT_TRUE(model.Refresh(*source));
    const int before = PageRequests();
    LogRecords(200); // 2200 bytes more: three pages touched
    ASSERT_TRUE(model.Refresh(*source));
    EXPECT_EQ(model.RecordCount(), 700);
    EXPECT_EQ(model.View().End(), 699);
    EXPECT_EQ(model.Series(0).Value(698), 698);
    EXPECT_LE(PageRequests() - before, 4);
    EXPECT_GE(PageRequests() - before, 3);
}

TEST_F(GraphOverSimulator, AShrunkLogIsTakenOver)
{
    LogRecords(500);
    ASSERT_EQ(model.Create(*source, {"t1", "rh"}), 1);
    network->withController(0, [](sim::ControllerState& s) { s.memory.reset(false); });
    written = 5000;
    LogRecords(30);
    ASSERT_TRUE(model.Refresh(*source));
    EXPECT_EQ(model.RecordCount(), 30);
    EXPECT_EQ(model.Series(0).Value(0), 5000);
    EXPECT_EQ(model.Series(0).Value(29), 5029);
    EXPECT_TRUE(GraphSeries::IsNoData(model.Series(0).Value(30)));
    EXPECT_LE(model.View().End(), 29);
}

TEST_F(GraphOverSimulator, ASilentControllerEndsTheGraphInBoundedTime)
{
    LogRecords(40); // one page
    sim::Faults silent;
    silent.command = 5;
    silent.drop = sim::Faults::kAlways;
    network->setFaults(0, silent);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(model.Create(*source, {"t1", "rh"}), 0);
    EXPECT_EQ(model.RecordCount(), 0);
    // Three attempts at the one page, each of three tries: no wait per record.
    EXPECT_EQ(PageRequests(), 9);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
    EXPECT_EQ(model.SeriesCount(), 0);
}
