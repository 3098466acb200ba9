// The record refresh against the simulator: the poll's requests in their order and what they fill
// in, a silent controller, modules that do not answer or answer badly, the miss counters and the
// connection quality, the alarm state and the logged names.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>

#include "simulatednetwork.h"

using namespace vireloom;
using vireloom::test::Greenhouse;
using vireloom::test::SimModule;

namespace {

// The quality after a sequence of requests: 'a' an answered request (x 0.9 + (1 - 0.9)),
// 'm' a bare multiply by 0.9, computed as the record does.
double Quality(const std::string& steps, double quality = 1.0)
{
    // The steps are folded in order and the tests compare the result with EXPECT_EQ, so this
    // arithmetic has to match the record's bit for bit; rewriting the expression could change the
    // last digit. From 1.0, "amm" goes to 1.0, then 0.9, then about 0.81.
    for (char step : steps)
        quality = step == 'a' ? quality * 0.9 + (1.0 - 0.9) : quality * 0.9;
    return quality;
}

class ControllerRefresh : public test::SimulatedNetwork {};

TEST_F(ControllerRefresh, PollFillsEveryRecordInTheRequestOrder)
{
    Start(Greenhouse());
    // Poll returns the number of modules refreshed, summed over the controllers: three here, six
    // with two controllers of three modules.
    EXPECT_EQ(m_manager.Poll(RefreshPoll), 3);

    // A controller without modules is first asked for its information alone.
    const std::vector<std::string> expected{"<24 1>", "<17>",   "<24 1>", "<17>",   "<96 1>", "<97 1>", "<79 1>",
                                            "<96 2>", "<97 2>", "<79 2>", "<96 3>", "<97 3>", "<79 3>"};
    // The first 24 and 17 make the modules known. The full refresh then repeats that pair and
    // sends 96, 97 and 79 to one module after the other, 4 + 3 * 3 = 13 requests. The whole vector
    // is compared, so a retry or a changed order fails as well.
    EXPECT_EQ(Requests(0), expected);

    const auto snapshot = m_manager.Snapshot(0);
    ASSERT_TRUE(snapshot.has_value());
    EXPECT_TRUE(snapshot->informationValid);
    EXPECT_EQ(snapshot->alarmState, 2);
    // A flag, not the state: the controller's alarm state is 2, yet the answer is 1.
    EXPECT_EQ(m_manager.AnyAlarm(), 1);
    ASSERT_EQ(snapshot->modules.size(), 3u);
    const IoModule& climate = snapshot->modules[0];
    EXPECT_EQ(climate.Name(), "Climate");
    EXPECT_EQ(climate.TypeNumber(), 1);
    EXPECT_EQ(climate.TypeText(), " (Osprey temperature/humidity)");
    EXPECT_EQ(climate.Hid(), 0x1A2Bu);
    EXPECT_EQ(climate.Version(), "1.00");
    EXPECT_EQ(climate.ModuleNumber(), 1);
    EXPECT_EQ(climate.ControllerAddress(), m_network->controllerAddress(0));
    // This value lies above the largest signed 32-bit number, so a HID read as a signed int would
    // lose it.
    EXPECT_EQ(snapshot->modules[1].Hid(), 0xFFFFFFF0u);

    // The expected data comes from the simulator's own state, not from literals, and all 16 slots
    // are compared whatever the module's input and output counts are.
    m_network->withController(0, [&](sim::ControllerState& state) {
        for (size_t m = 0; m < 3; ++m) {
            const sim::ModuleState& simulated = state.modules[m];
            const IoModule& record = snapshot->modules[m];
            EXPECT_EQ(record.OutputCount(), simulated.outputs()) << m;
            EXPECT_EQ(record.InputCount(), simulated.inputs()) << m;
            for (size_t k = 0; k < 16; ++k) {
                EXPECT_EQ(record.Values()[k], simulated.values[k]) << m << ":" << k;
                EXPECT_EQ(record.Configuration()[k], simulated.config[k]) << m << ":" << k;
            }
        }
    });
    EXPECT_EQ(climate.VariableNames()[1], "Fan");
    EXPECT_EQ(climate.ConnectionQuality(), 1.0);
    EXPECT_EQ(climate.Misses(), 0);

    std::vector<std::string> names;
    EXPECT_EQ(Record(0).GetOutputNames(names), 5);
    EXPECT_EQ(names, (std::vector<std::string>{"Beep", "Fan", "Vent", "Beep2", "Pump"}));
    // Starts at -1 so that the expected 0 must have been written by FindVariable. That result is
    // an index from 0, while ModuleNumber() counts from 1.
    int firstModule = -1;
    int flags = 0;
    EXPECT_EQ(Record(0).FindVariable("Temp", firstModule, flags), 1);
    EXPECT_EQ(firstModule, 0);
    EXPECT_NE(flags & 4, 0); // an input
}

TEST_F(ControllerRefresh, QualityStaysExactlyOneWhileEveryRequestIsAnswered)
{
    Start(Greenhouse());
    // In doubles 1.0 - 0.9 is exact, so 1.0 * 0.9 + (1.0 - 0.9) gives exactly 1.0 again and twenty
    // polls add no drift. That is why the check can demand equality.
    for (int poll = 0; poll < 20; ++poll)
        m_manager.Poll(RefreshPoll);
    const auto module = m_manager.ModuleSnapshot(0, 2);
    ASSERT_TRUE(module.has_value());
    EXPECT_EQ(module->ConnectionQuality(), 1.0);
}

TEST_F(ControllerRefresh, SilentControllerCountsAMissOnEveryModule)
{
    Start(Greenhouse(2));
    EXPECT_EQ(m_manager.Poll(RefreshPoll), 6);
    sim::Faults silent;
    silent.silent = true;
    // Controller 1 stops answering while controller 0 goes on, so the count returned by Poll falls
    // from 6 to 3.
    m_network->setFaults(1, silent);
    const int noticesBefore = m_host.RefreshNotices();

    EXPECT_EQ(m_manager.Poll(RefreshPoll), 3);
    EXPECT_EQ(m_manager.Poll(RefreshPoll), 3);
    const auto lost = m_manager.Snapshot(1);
    EXPECT_EQ(lost->modules.size(), 3u); // the module list stays as it was
    EXPECT_EQ(lost->alarmState, 2);
    for (const IoModule& module : lost->modules) {
        // Each silent poll adds one miss and moves the former count to PreviousMisses: 1 and 0
        // after the first, 2 and 1 after the second. The quality stays at 1.0 because the refresh
        // gives up on the controller's own requests before it asks a module.
        EXPECT_EQ(module.Misses(), 2);
        EXPECT_EQ(module.PreviousMisses(), 1);
        EXPECT_EQ(module.ConnectionQuality(), 1.0);
    }
    // Two polls give two notices although two controllers are polled each time. The difference is
    // compared because the earlier steps may have raised notices too.
    EXPECT_EQ(m_host.RefreshNotices() - noticesBefore, 2);
    EXPECT_EQ(Record(1).AnyModuleRestored(), 0);

    // Default faults replace the silent ones, so the controller answers again. One answered
    // refresh takes the misses from 2 straight to 0, and AnyModuleRestored reports that change; it
    // was 0 while the misses were still rising.
    m_network->setFaults(1, sim::Faults{});
    EXPECT_EQ(m_manager.Poll(RefreshPoll), 6);
    EXPECT_EQ(Record(1).AnyModuleRestored(), 1);
    EXPECT_EQ(m_manager.ModuleSnapshot(1, 0)->Misses(), 0);
}

// One way for a module update to fail, with what it leaves behind. Of result, the test compares
// just whether it is above 0; quality and requests must match exactly.
struct ModuleFaultCase {
    const char* name;
    sim::Faults faults;
    int result;
    double quality;
    int misses;
    std::vector<std::string> requests; // of the module, every try
};

// The conditional yields the member itself and not a copy, so kAlways lands in notReady or in
// drop, for the given command. A dropped request is tried three times; a not-ready one did get an
// answer and is not repeated.
sim::Faults Fault(int command, bool notReady)
{
    sim::Faults faults;
    faults.command = command;
    (notReady ? faults.notReady : faults.drop) = sim::Faults::kAlways;
    return faults;
}

sim::Faults AbsentModule()
{
    sim::Faults faults;
    faults.silent = true;
    return faults;
}

// The request lists show the order configuration, values, names, and that a failure ends the
// update: with 97 unanswered, no 79 follows. Tries are not counted one by one in the quality:
// three tries to the absent module cost a single multiply, 1.0 to 0.9. In the last row the
// not-ready reply still counts as an answered request, hence the third 'a' before the two
// multiplies.
const ModuleFaultCase ModuleFaultCases[] = {
    {"absent module", AbsentModule(), -1, Quality("m"), 1, {"<96 1>", "<96 1>", "<96 1>"}},
    {"values unanswered", Fault(97, false), -1, Quality("amm"), 1, {"<96 1>", "<97 1>", "<97 1>", "<97 1>"}},
    {"names unanswered", Fault(79, false), -1, Quality("aamm"), 1, {"<96 1>", "<97 1>", "<79 1>", "<79 1>", "<79 1>"}},
    // "< ! >" to request 79 is a module error, neither a name nor a success.
    {"names not ready", Fault(79, true), -1, Quality("aaamm"), 1, {"<96 1>", "<97 1>", "<79 1>"}},
};

class ModuleFailure : public test::SimulatedNetwork, public ::testing::WithParamInterface<ModuleFaultCase> {};

TEST_P(ModuleFailure, CountsAMissAndLowersTheQuality)
{
    const ModuleFaultCase& c = GetParam();
    Start(Greenhouse());
    m_manager.Poll(RefreshInformation);
    // Module faults go by the module number from 1, records by the index from 0, so 1 here and
    // Module(0) below are the same module. The information poll has to come first: it creates the
    // module but leaves its values and names unread.
    m_network->setModuleFaults(0, 1, c.faults);
    m_network->requestLog().clear();
    const int result = Record(0).Module(0).Update(RefreshModuleConfig | RefreshModuleValues | RefreshModuleNames);
    EXPECT_EQ(result > 0, c.result > 0);
    const auto module = m_manager.ModuleSnapshot(0, 0);
    EXPECT_EQ(module->ConnectionQuality(), c.quality);
    EXPECT_EQ(module->Misses(), c.misses);
    EXPECT_EQ(module->PreviousMisses(), 0);
    // No names were read before, so an empty one shows that a failed request, the not-ready reply
    // included, stored nothing as a name.
    EXPECT_EQ(module->VariableNames()[0], "");
    EXPECT_EQ(Requests(0), c.requests);
}

INSTANTIATE_TEST_SUITE_P(Records, ModuleFailure, ::testing::ValuesIn(ModuleFaultCases),
                         [](const ::testing::TestParamInfo<ModuleFaultCase>& caseInfo) {
                             std::string name = caseInfo.param.name;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names and needs them unique, so "absent module" becomes
                             // "absent_module" and a new row needs a name of its own.
                             std::replace(name.begin(), name.end(), ' ', '_');
                             return name;
                         });

TEST_F(ControllerRefresh, RefreshWithoutModuleRequestsOnlyResetsTheMisses)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshInformation);
    m_network->requestLog().clear();
    // The information bit selects none of the module's own requests, so nothing is sent and the
    // result is 0, not the positive number of an answered update.
    EXPECT_EQ(Record(0).Module(0).Update(RefreshInformation), 0);
    EXPECT_TRUE(Requests(0).empty());
}

TEST_F(ControllerRefresh, ShortRepliesKeepWhatTheRecordHad)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshPoll);
    // A copy, taken before the simulator's configuration and names change, so that data stored
    // from a short reply would show up as a difference.
    const IoModule before = *m_manager.ModuleSnapshot(0, 0);
    m_network->withController(0, [](sim::ControllerState& state) {
        state.modules[0].config.fill(0x55);
        state.modules[0].names = {"N0", "N1", "N2", "N3", "N4", "N5", "N6"};
    });
    auto shortened = [](int command, int keep) {
        sim::Faults faults;
        faults.command = command;
        faults.shortReply = 1;
        faults.shortKeep = keep;
        return faults;
    };
    m_network->setModuleFaults(0, 1, shortened(96, 31));
    EXPECT_GT(Record(0).Module(0).Update(RefreshModuleConfig), 0); // answered all the same
    // A configuration is taken whole or not at all: not a single 0x55 may appear. The positive
    // result above therefore tells that the module answered, not that the record changed.
    EXPECT_EQ(m_manager.ModuleSnapshot(0, 0)->Configuration(), before.Configuration());

    m_network->setModuleFaults(0, 1, shortened(97, 15));
    EXPECT_GT(Record(0).Module(0).Update(RefreshModuleValues), 0);
    EXPECT_EQ(m_manager.ModuleSnapshot(0, 0)->Values(), before.Values());

    // Three groups of names: points 0 to 2 set, point 3 emptied, the rest kept.
    m_network->setModuleFaults(0, 1, shortened(79, 3));
    EXPECT_GT(Record(0).Module(0).Update(RefreshModuleNames), 0);
    // Names, unlike the configuration, are stored as far as the reply reaches, so the record can
    // hold new and old names side by side.
    const auto names = m_manager.ModuleSnapshot(0, 0)->VariableNames();
    EXPECT_EQ(names[2], "N2");
    EXPECT_EQ(names[3], "");
    EXPECT_EQ(names[4], before.VariableNames()[4]);
}

struct ReplyCase {
    const char* reply;
    int result;
    int alarm;
};

TEST_F(ControllerRefresh, AlarmStateOnlyChangesWithANumber)
{
    Start(Greenhouse());
    // The rows share one record and build on each other: "<-3>" leaves the -3 that the three rows
    // after it expect untouched. The result says whether a number was read, not what it was, so
    // "<0>" gives 1 with state 0.
    const ReplyCase cases[] = {{"<1>", 1, 1}, {"<0>", 1, 0}, {"<-3>", 1, -3}, {"<>", 0, -3}, {"<OK>", 0, -3}, {"< ! >", 0, -3}};
    for (const ReplyCase& c : cases) {
        sim::Faults replaced;
        replaced.command = 24;
        replaced.replace = 1;
        replaced.replacement = c.reply;
        m_network->setFaults(0, replaced);
        EXPECT_EQ(Record(0).RequestAlarmState(), c.result) << c.reply;
        EXPECT_EQ(Record(0).AlarmState(), c.alarm) << c.reply;
    }
}

struct InformationCase {
    std::string reply;
    int moduleCount;
};

TEST_F(ControllerRefresh, InformationReplyGivesTheModuleList)
{
    Start(Greenhouse());
    std::string many;
    // Builds 33 groups, M0 to M32, one more than the record keeps.
    for (int i = 0; i < 33; ++i)
        many += "<M" + std::to_string(i) + " 1.0 " + std::to_string(i) + " 4 3 1.0>";
    // An empty group ends the list, so C after "<>" is lost, while spaces and line breaks between
    // groups are skipped. The long row must stay last because the check after the loop reads its
    // modules.
    const InformationCase cases[] = {
        {"<>", 0},
        {"<A 1.0 1 4 3 1.0> <B 1.0 2 4 3 1.0>", 2},
        {"<A 1.0 1 4 3 1.0><><C 1.0 3 4 3 1.0>", 1},
        {"<A 1.0 1 4 3 1.0>\r\n<B 1.0 2 4 3 1.0>\r\n", 2},
        {many, 32},
    };
    for (const InformationCase& c : cases) {
        sim::Faults replaced;
        replaced.command = 17;
        replaced.replace = 1;
        replaced.replacement = c.reply;
        m_network->setFaults(0, replaced);
        // Update counts refreshed modules, so 0 is the expected result even when the list was
        // read.
        EXPECT_EQ(Record(0).Update(RefreshInformation), 0) << c.reply; // no module refreshed
        EXPECT_EQ(Record(0).ModuleCount(), c.moduleCount) << c.reply;
    }
    // M31 at index 31 shows that the first 32 modules were kept in order and the surplus M32 was
    // dropped.
    EXPECT_EQ(Record(0).Module(31).Name(), "M31");
}

TEST_F(ControllerRefresh, OneAtATimeVisitsModulesAndControllersInTurn)
{
    Start(Greenhouse(3));
    m_manager.Poll(RefreshAllModules | RefreshInformation);
    m_network->requestLog().clear();
    // The information refresh of the first poll took its own turn on module 1.
    for (int i = 0; i < 4; ++i)
        Record(0).Update(RefreshModuleValues);
    std::vector<std::string> modules;
    // rfind from position 0 can match only at the start of the text, which makes this a prefix
    // test.
    for (const std::string& text : Requests(0))
        if (text.rfind("<97", 0) == 0)
            modules.push_back(text);
    // Without the all-modules bit each update asks one module and passes the turn on, wrapping
    // from module 3 to module 1.
    EXPECT_EQ(modules, (std::vector<std::string>{"<97 2>", "<97 3>", "<97 1>", "<97 2>"}));

    std::vector<int> visited;
    // NextController is read after each poll; with three controllers it goes 0, 1, 2 and wraps to
    // 0.
    for (int i = 0; i < 4; ++i) {
        m_manager.Poll(RefreshInformation);
        visited.push_back(m_manager.NextController());
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 0}));
}

TEST_F(ControllerRefresh, LoggedNamesAreReplacedInIndexOrder)
{
    Start(Greenhouse());
    m_manager.Poll(RefreshInformation);
    EXPECT_EQ(Record(0).Update(RefreshLogInfo), 0);
    std::vector<std::string> names;
    Record(0).GetLoggedNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"Temp", "Hum"}));

    m_network->withController(0, [](sim::ControllerState& state) {
        state.loggedNames = {"Hum"};
        state.loggedCount = 1;
    });
    // The new list replaces the old one; appending would leave "Temp" in front. The same vector is
    // passed again, so GetLoggedNames has to discard its former content as well.
    Record(0).Update(RefreshLogInfo);
    Record(0).GetLoggedNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"Hum"});

    // A controller that logs nothing sends no name request and keeps the list.
    m_network->withController(0, [](sim::ControllerState& state) {
        state.loggedNames.clear();
        state.loggedCount = 0;
    });
    m_network->requestLog().clear();
    Record(0).Update(RefreshLogInfo);
    Record(0).GetLoggedNames(names);
    EXPECT_EQ(names, std::vector<std::string>{"Hum"});
    for (const std::string& text : Requests(0))
        EXPECT_NE(text.rfind("<40", 0), 0u) << text;
}

TEST_F(ControllerRefresh, IdentityQueryReadsTheName)
{
    Start(Greenhouse());
    std::string name;
    std::string address;
    std::string reply;
    EXPECT_EQ(m_manager.QueryControllerName(m_network->controllerAddress(0), name, address, reply), 1);
    EXPECT_EQ(name, "GH1");
    EXPECT_EQ(address, m_network->controllerAddress(0));

    sim::Faults silent;
    silent.silent = true;
    m_network->setFaults(0, silent);
    // The query takes a bare address, as above, or the "name (address)" form. The strings still
    // hold the first answer, so the empty name and reply show that a failed query clears them.
    EXPECT_EQ(m_manager.QueryControllerName("GH1 (" + m_network->controllerAddress(0) + ")", name, address, reply), 0);
    EXPECT_EQ(name, "");
    EXPECT_EQ(reply, "");
}

TEST_F(ControllerRefresh, DuplicateVariableNamesAreReportedOnce)
{
    sim::NetworkDescription network;
    sim::ControllerDescription c;
    c.name = "GH1";
    // "Temp" occurs three times but yields one message line. The empty first name shared by all
    // three modules is no duplicate, and "Solo" occurs once.
    c.modules = {SimModule(1, "A", 1, {"", "Temp"}), SimModule(1, "B", 2, {"", "Temp"}),
                 SimModule(1, "C", 3, {"", "Temp", "Solo"})};
    network.controllers.push_back(c);
    Start(network);
    m_manager.Poll(RefreshPoll);
    std::string message;
    EXPECT_EQ(Record(0).CheckVariableNames(message), 1);
    EXPECT_EQ(message, "Multiple definitions of variable \"Temp\" were found.\r\n");

    // With no controller added, GetController(0) still returns a record to call. The check then
    // gives -1, and its text replaces the message left from the first check.
    Moorwarden empty;
    test::FakeRecordHost host;
    empty.SetHost(&host);
    EXPECT_EQ(empty.GetController(0).CheckVariableNames(message), -1);
    EXPECT_EQ(message, "Current list of controllers is empty.\r\r\nPlease add controllers to the list.");
}

} // namespace

namespace {

// The reply put in place of the command's normal answer, and a check of the snapshot taken after
// the update.
struct HugeNumberCase {
    int command;
    std::string reply;
    std::function<void(const ControllerSnapshot&)> check;
};

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

} // namespace

// Twenty digits where the controller should send a small number: each field saturates (or, for a
// count that sizes a loop or an array, is refused or kept in range) and no request storm follows.
TEST_F(ControllerRefresh, HugeNumbersInRepliesSaturate)
{
    // Larger than the largest unsigned 64-bit number, so reading into a wider integer and clamping
    // afterwards would not be enough.
    const std::string huge = "99999999999999999999";
    Start(Greenhouse());
    m_manager.Poll(RefreshPoll);
    // The order matters: the poll above sends no log request, so the names that the 34 row expects
    // to be kept were read by the updates of earlier rows.
    const HugeNumberCase cases[] = {
        {24, "<" + huge + ">", [](const ControllerSnapshot& c) { EXPECT_EQ(c.alarmState, kIntMax); }},
        {24, "<-" + huge + ">", [](const ControllerSnapshot& c) { EXPECT_EQ(c.alarmState, kIntMin); }},
        {17, "<Big " + huge + "." + huge + " 1A " + huge + " -" + huge + " v1>",
         [](const ControllerSnapshot& c) {
             // Stops this check before modules[0] is touched if the list is empty. Type and
             // revision saturate, but the counts are held between 0 and PointCount because they
             // bound loops over the points.
             ASSERT_EQ(c.modules.size(), 1u);
             EXPECT_EQ(c.modules[0].TypeNumber(), kIntMax);
             EXPECT_EQ(c.modules[0].Revision(), kIntMax);
             EXPECT_EQ(c.modules[0].InputCount(), IoModule::PointCount);
             EXPECT_EQ(c.modules[0].OutputCount(), 0);
         }},
        {34, "<5 FFFFFFFFFFFFFFFFFFFF 400 10000 41B>",
         [](const ControllerSnapshot& c) { EXPECT_EQ(c.loggedNames, (std::vector<std::string>{"Temp", "Hum"})); }},
        {97, "<" + huge + " -" + huge + " 2147483648 4 5 6 7 8 9 10 11 12 13 14 15 16>",
         [](const ControllerSnapshot& c) {
             EXPECT_EQ(c.modules[0].Values()[0], kIntMax);
             EXPECT_EQ(c.modules[0].Values()[1], kIntMin);
             // 2147483648 is just one above the largest int and must saturate like the twenty
             // digits, not wrap to a negative number.
             EXPECT_EQ(c.modules[0].Values()[2], kIntMax);
         }},
    };
    for (const HugeNumberCase& c : cases) {
        SCOPED_TRACE(c.reply);
        sim::Faults replaced;
        replaced.command = c.command;
        replaced.replace = sim::Faults::kAlways;
        replaced.replacement = c.reply;
        m_network->setFaults(0, replaced);
        m_network->requestLog().clear();
        Record(0).Update(RefreshPoll | RefreshLogInfo);
        // Lifted after the update, so the fault of one row does not reach the next one.
        m_network->setFaults(0, sim::Faults{});
        for (const std::string& text : Requests(0))
            EXPECT_TRUE(c.command != 34 || text.rfind("<40", 0) != 0) << "no name request for a count that large";
        const auto snapshot = m_manager.Snapshot(0);
        ASSERT_TRUE(snapshot.has_value());
        c.check(*snapshot);
        // The names are not compared; the call just has to complete on a record filled from such
        // numbers.
        std::vector<std::string> names;
        Record(0).GetInputNames(names);
    }
}
