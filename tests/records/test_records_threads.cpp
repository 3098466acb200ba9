// Records shared between threads: a refresh asked while another runs shares its result, and a poll
// racing with readers, list rebuilds and a second refresher stays free of data races.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "simulatednetwork.h"

using namespace vireloom;
using namespace std::chrono_literals;
using vireloom::test::Greenhouse;

namespace {

// Fixture for refreshes that overlap in time. One refresh is slowed on a helper thread while the
// test thread asks for another, and the return values and the request log then show whether the
// second one shared the work or did its own.
class RequestSharing : public test::SimulatedNetwork {
protected:
    // Delays the controller's answers so that a refresh is still running when the second one is
    // asked. The tests call it after their first poll, which therefore runs at full speed.
    void SlowDown(int controller)
    {
        sim::Faults slow;
        slow.delay = 40ms;
        m_network->setFaults(controller, slow);
    }
    // Runs `first` on another thread and `second` here once the first one's refresh has begun.
    std::pair<int, int> Overlap(int firstController, int firstFlags, int secondController, int secondFlags)
    {
        // The helper thread writes this and the test thread reads it after join(), which orders
        // the two accesses, so a plain int is enough.
        int first = 0;
        std::thread running([&] { first = Record(firstController).Update(firstFlags); });
        // Without this wait the second refresh could start first and the roles would swap. EXPECT
        // is needed here: ASSERT cannot be used in a function that returns a value, and leaving
        // before join() would destroy a running thread and terminate the program.
        EXPECT_TRUE(m_network->waitForRequests(1, 5s));
        const int second = Record(secondController).Update(secondFlags);
        running.join();
        return {first, second};
    }
    // A request slot that stays taken after its refresh has ended would be lost to later ones, so
    // the sharing tests check each slot, and a failure prints the slot number.
    void ExpectAllSlotsFree(int controller)
    {
        for (int slot = 0; slot < Controller::SlotCount; ++slot)
            EXPECT_EQ(Record(controller).GetSlot(slot), Controller::FreeSlotValue) << slot;
    }
};

// The runner returns 3, one for each module that answered, while the waiter returns 1 without
// sending anything.
TEST_F(RequestSharing, WaiterGetsTheRunningRefreshesWork)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshPoll);
    SlowDown(0);
    // Drops the first poll's requests, so the count below covers the overlapping pair alone: 2 + 3
    // * 3 = 11. A waiter that polled for itself would make it 22.
    m_network->requestLog().clear();
    const auto [first, second] = Overlap(0, RefreshPoll, 0, RefreshPoll);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(Requests(0).size(), 11u); // 24, 17 and three per module, once
    ExpectAllSlotsFree(0);
    EXPECT_EQ(m_host.OpenWaitCursors(), 0);
}

// A running refresh may be shared only if it covers what the waiter asked for. Here the first one
// asks no module for values, so the waiter has to run its own full refresh afterwards.
TEST_F(RequestSharing, WaiterRefreshesItselfWhenTheRunningOneDidLess)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshPoll);
    SlowDown(0);
    m_network->requestLog().clear();
    const auto [first, second] = Overlap(0, RefreshAllModules | RefreshInformation, 0, RefreshPoll);
    EXPECT_EQ(first, 0); // no module request asked, none answered
    EXPECT_EQ(second, 3);
    // The waiter's full refresh takes 11 requests, as in the test above, which leaves 2 for the
    // smaller one.
    EXPECT_EQ(Requests(0).size(), 13u);
    ExpectAllSlotsFree(0);
}

// Sharing is per controller: while controller 0 is slow, controller 1 does its own full refresh,
// with 3 modules answering and 11 requests of its own.
TEST_F(RequestSharing, RefreshOfAnotherControllerIsNotShared)
{
    Start(Greenhouse(2));
    m_manager.Poll(RefreshPoll);
    SlowDown(0);
    m_network->requestLog().clear();
    const auto [first, second] = Overlap(0, RefreshPoll, 1, RefreshPoll);
    EXPECT_EQ(first, 3);
    EXPECT_EQ(second, 3);
    EXPECT_EQ(Requests(1).size(), 11u);
    ExpectAllSlotsFree(1);
}

TEST_F(RequestSharing, SecondModuleRefreshIsRefusedAtOnce)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshInformation);
    // Setting the flag by hand plays the part of a module refresh in progress, so the refusal can
    // be tested on one thread without timing.
    Record(0).ModuleBusy().test_and_set();
    m_network->requestLog().clear();
    EXPECT_EQ(Record(0).Module(0).Update(RefreshModuleValues), 0);
    Record(0).ModuleBusy().clear();
    EXPECT_TRUE(Requests(0).empty());
    // A refused refresh must not count as a missed answer, or a healthy module would look silent.
    EXPECT_EQ(m_manager.ModuleSnapshot(0, 0)->Misses(), 0);
}

// Four threads use one manager at once: a poller, a single-controller refresher, a list rebuilder
// and this thread as reader. The expectations at the end are coarse; the overlapping accesses
// matter most, and a race detector can judge them while the test runs.
TEST_F(RequestSharing, PollRacingReadersAndRebuildsIsRaceFree)
{
    Start(Greenhouse(3));
    // Filled before the threads start and only read afterwards, so they can share it without a
    // lock.
    std::vector<std::string> entries;
    for (int i = 0; i < 3; ++i)
        entries.push_back(Record(i).DisplayName());
    m_host.SetControllerList(entries);

    // Cleared by the poller alone after its 15 polls, which ends the other three loops. It has to
    // be atomic because all four threads use it.
    std::atomic<bool> polling{true};
    std::thread poller([&] {
        for (int i = 0; i < 15; ++i)
            m_manager.Poll(RefreshPoll | RefreshLogInfo);
        polling = false;
    });
    // A dialog refreshing one controller now and then (back to back it would starve the poll's
    // wait, which only looks every 100 ms).
    std::thread dialog([&] {
        while (polling) {
            Record(1).Update(RefreshPoll);
            std::this_thread::sleep_for(30ms);
        }
    });
    // Reloads the list and adds an entry it already holds, again and again. The count of 3 checked
    // at the end means that this neither duplicates nor loses a controller.
    std::thread rebuilder([&] {
        while (polling) {
            m_manager.LoadFromList(0);
            m_manager.AddController(entries[2]);
            std::this_thread::sleep_for(5ms);
        }
    });
    // Sums up sizes so that the values read are really used. Only this thread touches it.
    size_t seen = 0;
    while (polling) {
        for (int i = 0; i < m_manager.Count(); ++i) {
            // A snapshot can be null while the list is being rebuilt, so it is tested before its
            // modules are read.
            if (const auto snapshot = m_manager.Snapshot(i))
                for (const IoModule& module : snapshot->modules)
                    seen += module.Name().size() + module.VariableNames()[1].size();
            std::vector<std::string> names;
            Record(i).GetInputNames(names);
            Record(i).GetLoggedNames(names);
            seen += names.size() + Record(i).DisplayName().size();
            // The next line reads the live module record instead of a snapshot, so the read lock
            // is held until the end of this pass.
            const auto lock = m_manager.ReadLock();
            seen += Record(i).Module(0).Version().size();
        }
        seen += static_cast<size_t>(m_manager.AnyAlarm() + m_manager.FindEntry(entries[0]));
    }
    poller.join();
    dialog.join();
    rebuilder.join();
    EXPECT_GT(seen, 0u);
    EXPECT_EQ(m_manager.Count(), 3);
    EXPECT_EQ(m_manager.ModuleSnapshot(2, 1)->Name(), "Relays");
}

// Controllers refreshed side by side send each controller the same requests in the same order, and
// leave the same records and total, as one after the other.
TEST(SideBySidePoll, GivesTheSameRequestsRecordsAndTotal)
{
    struct Outcome {
        int total;
        std::vector<std::vector<std::string>> requests;
        std::vector<std::vector<std::string>> moduleNames;
        std::vector<std::vector<double>> qualities;
        std::vector<std::vector<int>> misses;
    };
    // Each width gets its own network, host and manager, so nothing carries over from one run to
    // the other.
    auto pollWithWidth = [](int width) {
        sim::NetworkDescription description = Greenhouse(6);
        sim::Network network(description);
        std::string error;
        EXPECT_TRUE(network.start(error)) << error;
        sim::Faults silent;
        // One silent module makes the comparison cover misses and a lowered connection quality as
        // well as successful answers.
        silent.silent = true;
        network.setModuleFaults(2, 2, silent);
        test::FakeRecordHost host;
        Moorwarden manager;
        manager.SetHost(&host);
        manager.SetPollWidth(width);
        for (int c = 0; c < network.controllerCount(); ++c)
            manager.AddController("GH" + std::to_string(c + 1) + " (" + network.controllerAddress(c) + ")");
        Outcome outcome{};
        for (int poll = 0; poll < 2; ++poll)
            outcome.total += manager.Poll(RefreshPoll | RefreshLogInfo);
        for (int c = 0; c < network.controllerCount(); ++c) {
            // The requests are taken per controller, so the order in which different controllers
            // were served does not matter, only the order within each one.
            outcome.requests.push_back(network.requestLog().texts(c));
            const auto snapshot = manager.Snapshot(c);
            outcome.moduleNames.emplace_back();
            outcome.qualities.emplace_back();
            outcome.misses.emplace_back();
            for (const IoModule& module : snapshot->modules) {
                outcome.moduleNames.back().push_back(module.Name() + "/" + module.VariableNames()[1]);
                outcome.qualities.back().push_back(module.ConnectionQuality());
                outcome.misses.back().push_back(module.Misses());
            }
        }
        return outcome;
    };
    const Outcome oneByOne = pollWithWidth(1);
    const Outcome sideBySide = pollWithWidth(4);
    EXPECT_EQ(sideBySide.total, oneByOne.total);
    // Six controllers with three modules each, less the silent one, give 17 answers a poll and 34
    // for the two polls.
    EXPECT_EQ(oneByOne.total, 2 * (6 * 3 - 1));
    EXPECT_EQ(sideBySide.requests, oneByOne.requests);
    EXPECT_EQ(sideBySide.moduleNames, oneByOne.moduleNames);
    EXPECT_EQ(sideBySide.qualities, oneByOne.qualities);
    EXPECT_EQ(sideBySide.misses, oneByOne.misses);
}

} // namespace
