// The poll of the Remote I/O window, one lane per controller, against the simulator's fault knobs
// and entries that name no controller: a silent, slow or half-answering controller, or a bad entry,
// holds back no other controller's refresh, is tried again on its own, and a stop or a change of
// the list cuts its waits short.

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "core/access/accesslevel.h"
#include "core/protocol/timeoutscale.h"
#include "core/records/polllanes.h"
#include "recordingnoticesink.h"
#include "simulatednetwork.h"

using namespace vireloom;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using vireloom::test::Greenhouse;

namespace {

bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout = 10s,
               std::chrono::milliseconds step = 2ms)
{
    const auto deadline = Clock::now() + timeout;
    while (!condition()) {
        if (Clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(step);
    }
    return true;
}

class PollLanesTest : public test::SimulatedNetwork {
protected:
    void StartGreenhouse(int controllers)
    {
        Start(Greenhouse(controllers));
        m_manager.Poll(RefreshPoll); // every controller knows its modules
        m_network->requestLog().clear();
    }
    size_t RequestCount(int controller) const { return Requests(controller).size(); }
    // The poll thread's passes until the condition holds: each pass hands every due controller whose
    // lane is idle to its lane, so one that got no answer (a bad entry, a reply lost to a busy machine)
    // is tried again a pass later, as in the program.
    bool PassUntil(const std::function<bool()>& condition)
    {
        return WaitUntil([&] {
            m_lanes.Dispatch(RefreshPoll);
            return condition();
        }, 10s, 20ms);
    }

    std::atomic<int> m_answered{0};
    PollLanes m_lanes{m_manager, [this](int) { ++m_answered; }};
};

// One try of a poll request: its time-out as the tests scale it.
std::chrono::milliseconds TryTime()
{
    return std::chrono::milliseconds(scaledTimeoutMs(3000));
}

struct FaultCase {
    const char* what;
    std::function<void(sim::Network&)> apply;
    std::chrono::milliseconds badRefresh; ///< the least time the bad controller's refresh takes
};

} // namespace

// Controller 1 of four misbehaves: the other three are refreshed at once, again at the next round,
// and a stop ends everything within a slice of the waits.
TEST_F(PollLanesTest, OneBadControllerHoldsBackNobody)
{
    sim::Faults silent;
    silent.silent = true;
    sim::Faults slow;
    slow.delay = 250ms; // just under the scaled time-out: each of its eleven answers comes late
    sim::Faults thirdTry;
    thirdTry.answerOnlyTry = 3;
    sim::Faults silentModule;
    silentModule.silent = true;
    const FaultCase cases[] = {
        {"silent controller", [&](sim::Network& n) { n.setFaults(1, silent); }, 6 * TryTime()},
        {"slow controller", [&](sim::Network& n) { n.setFaults(1, slow); }, 11 * slow.delay},
        {"controller answering each third try", [&](sim::Network& n) { n.setFaults(1, thirdTry); }, 22 * TryTime()},
        {"silent module", [&](sim::Network& n) { n.setModuleFaults(1, 2, silentModule); }, 3 * TryTime()},
    };
    StartGreenhouse(4);
    for (const FaultCase& c : cases) {
        SCOPED_TRACE(c.what);
        c.apply(*m_network);
        m_answered = 0;
        const auto start = Clock::now();
        for (int round = 1; round <= 2; ++round) {
            m_lanes.RequestRound();
            m_lanes.Dispatch(RefreshPoll);
            ASSERT_TRUE(WaitUntil([&] { return m_answered.load() >= 3 * round; }));
        }
        // Two rounds of the three good ones, before the bad one's first refresh could end.
        EXPECT_LT(Clock::now() - start, c.badRefresh);
        const auto asked = Clock::now();
        m_lanes.Stop();
        EXPECT_LT(Clock::now() - asked, TryTime()) << "the stop reaches into the waits";
        m_network->setFaults(1, sim::Faults{});
        m_network->setModuleFaults(1, 2, sim::Faults{});
    }
}

// An unanswered controller stays due and goes again at the next pass's Dispatch, on its own; the
// answered ones wait for the next round.
TEST_F(PollLanesTest, UnansweredControllerIsTriedAgainOnItsOwn)
{
    StartGreenhouse(2);
    sim::Faults silent;
    silent.silent = true;
    m_network->setFaults(0, silent);
    m_lanes.RequestRound();
    m_lanes.Dispatch(RefreshPoll);
    ASSERT_TRUE(WaitUntil([&] { return m_answered.load() == 1; }));
    const size_t healthyRequests = RequestCount(1);
    ASSERT_TRUE(WaitUntil([&] { return RequestCount(0) == 6; })) << "24 and 17, three tries each";
    std::this_thread::sleep_for(1s); // its refresh gives up after its last wait
    m_network->setFaults(0, sim::Faults{});
    m_lanes.Dispatch(RefreshPoll);
    ASSERT_TRUE(WaitUntil([&] { return m_answered.load() == 2; }));
    EXPECT_EQ(RequestCount(1), healthyRequests) << "not due: answered in this round";
    m_lanes.Dispatch(RefreshPoll);
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(m_answered.load(), 2) << "both answered: nothing is due until the next round";
    EXPECT_EQ(m_manager.Snapshot(0)->modules[0].PreviousMisses(), 1) << "the unanswered refresh counted";
    EXPECT_EQ(Record(0).AnyModuleRestored(), 1);
}

// A poll asked while a controller is being refreshed is not swallowed by that refresh.
TEST_F(PollLanesTest, RoundAskedDuringARefreshRefreshesAgain)
{
    StartGreenhouse(1);
    sim::Faults slow;
    slow.delay = 20ms;
    m_network->setFaults(0, slow);
    m_lanes.RequestRound();
    m_lanes.Dispatch(RefreshPoll);
    ASSERT_TRUE(m_network->waitForRequests(1, 5s));
    m_lanes.RequestRound();
    m_lanes.Dispatch(RefreshPoll); // the lane is busy: nothing new starts
    ASSERT_TRUE(WaitUntil([&] { return m_answered.load() == 1; }));
    m_lanes.Dispatch(RefreshPoll);
    ASSERT_TRUE(WaitUntil([&] { return m_answered.load() == 2; }));
    EXPECT_EQ(RequestCount(0), 22u) << "two whole refreshes of eleven requests";
}

// A change of the list while a silent controller or module is refreshed neither waits for its
// time-outs nor counts a miss the controller never had the chance to answer.
TEST_F(PollLanesTest, ListChangeCutsASilentRefreshShort)
{
    StartGreenhouse(2);
    std::vector<std::string> entries;
    for (int i = 0; i < 2; ++i)
        entries.push_back(Record(i).DisplayName());
    m_host.SetControllerList(entries);
    sim::Faults silent;
    silent.silent = true;
    for (const bool wholeController : {true, false}) {
        SCOPED_TRACE(wholeController ? "silent controller" : "silent module");
        if (wholeController)
            m_network->setFaults(0, silent);
        else
            m_network->setModuleFaults(0, 2, silent);
        m_network->requestLog().clear();
        m_lanes.RequestRound();
        m_lanes.Dispatch(RefreshPoll);
        const std::string waitingFor = wholeController ? "<24 1>" : "<96 2>";
        ASSERT_TRUE(WaitUntil([&] {
            const auto texts = Requests(0);
            return std::find(texts.begin(), texts.end(), waitingFor) != texts.end();
        }));
        const auto asked = Clock::now();
        EXPECT_EQ(m_manager.LoadFromList(1), 2);
        EXPECT_LT(Clock::now() - asked, TryTime()) << "not one wait of the silent controller";
        const auto snapshot = m_manager.Snapshot(0);
        for (const IoModule& module : snapshot->modules)
            EXPECT_EQ(module.Misses(), 0) << module.Name();
        m_lanes.Stop();
        m_network->setFaults(0, sim::Faults{});
        m_network->setModuleFaults(0, 2, sim::Faults{});
    }
    EXPECT_EQ(m_manager.Count(), 2);
}

namespace {

struct BadEntryCase {
    std::string entry;
    AddressState state;
};

} // namespace

// Entries that name no controller, first in the list: each gets its own state and one event-log line
// naming it (however often it is polled or the list rebuilt), its access check is refused without a
// box or a request, and the controller after them is polled as if they were not there. A rebuilt
// record has not been tried yet: a name's state is learnt by its lane's next try, a pass later.
TEST_F(PollLanesTest, BadEntriesGetAStateAndOneLineEachAndBlockNobody)
{
    test::RecordingNoticeSink notices;
    Start(Greenhouse(1));
    const BadEntryCase cases[] = {
        {"NoParens", AddressState::NotFound},
        {"(", AddressState::Malformed},
        {"V (  )", AddressState::Malformed},
        {"Z (127.0.0.69:)", AddressState::Malformed},
        {"X (999.999.999.999)", AddressState::Malformed},
    };
    std::vector<std::string> entries;
    for (const BadEntryCase& c : cases)
        entries.push_back(c.entry);
    entries.push_back("GH1 (" + m_network->controllerAddress(0) + ")");
    m_host.SetControllerList(entries);
    ASSERT_EQ(m_manager.LoadFromList(1), 6);
    const int healthy = 5;
    for (int round = 0; round < 2; ++round) {
        m_answered = 0;
        m_lanes.RequestRound();
        // The bad ones are never answered: every pass hands them out again, as quickly.
        ASSERT_TRUE(PassUntil([&] { return m_answered.load() == 1; }));
        m_lanes.Dispatch(RefreshPoll);
        m_manager.LoadFromList(1); // while they are being tried
    }
    EXPECT_EQ(m_manager.Snapshot(healthy)->modules.size(), 3u);
    for (size_t i = 0; i < std::size(cases); ++i) {
        Controller& record = Record(static_cast<int>(i));
        SCOPED_TRACE(cases[i].entry);
        ASSERT_TRUE(PassUntil([&] { return record.AddressStateNow() == cases[i].state; }));
        EXPECT_EQ(record.CheckAccess(AccessReadValues), 0);
        int lines = 0;
        for (const QString& line : notices.events())
            lines += line.startsWith(QString::fromStdString("Controller \"" + record.DisplayName() + "\": ")) ? 1 : 0;
        EXPECT_EQ(lines, 1);
    }
    EXPECT_TRUE(notices.boxes().empty());
    EXPECT_EQ(notices.events().size(), std::size(cases));
}
