// The module synchronisation against a simulated controller: the requests it sends, in their
// exact shapes, and what it makes of the bus as modules are plugged in and out, of holes in the
// module information, of malformed lists and of a silent controller.
#include "core/modules/modulelistmodel.h"
#include "core/modules/modulesynchronisation.h"
#include "fakesynchronisationview.h"
#include "modules/udpmodulelistlink.h"

#include "controlcommands.h"
#include "network.h"

#include <gtest/gtest.h>

using namespace vireloom;
using namespace vireloom::sim;
using namespace std::string_literals;

namespace {

constexpr const char* kCannotCommunicate = "Cannot communicate with the controller.\r\n\r\nThe controller may be busy.";
// These groups must match the simulated controller's replies character for character, because the
// tests compare them with the adopted record. Name, type, HID and version repeat what House() sets
// up; a change there has to be made here too.
const std::string kClimate = "<Climate1 1.0 00A10001 4 3 1.00>";
const std::string kVents = "<Vents1 4.0 00A40001 4 5 1.04>";

NetworkDescription House()
{
    ControllerDescription house;
    house.name = "GH1";
    house.modules = {{1, 0, "Climate1", 0x00A10001, "1.00", {}, true, true},
                     {4, 0, "Vents1", 0x00A40001, "1.04", {}, true, true}};
    house.busTimings.rescan = std::chrono::milliseconds(100);
    NetworkDescription network;
    network.controllers = {house};
    return network;
}

// A road whose user presses Cancel after a number of exchanges.
class CancellingLink : public ModuleListLink {
public:
    // The road is held by reference and has to outlive this link.
    CancellingLink(ModuleListLink& road, int exchangesBeforeCancel) : m_road(road), m_left(exchangesBeforeCancel) {}
    int Progress(const std::string& request, std::string& reply, int timeoutMs) override
    {
        // The exchange is counted before it is passed on, so one that fails uses up the allowance
        // as well.
        --m_left;
        return m_road.Progress(request, reply, timeoutMs);
    }
    int ProgressRetry(const std::string& request, std::string& reply, int timeoutMs, int tries) override
    {
        // A request with several tries counts as one exchange, however often the road repeats it.
        --m_left;
        return m_road.ProgressRetry(request, reply, timeoutMs, tries);
    }
    // With an allowance of 1 this is false before the first exchange and true once it returns, so
    // the cancel falls between two requests.
    bool Cancelled() const override { return m_left <= 0; }

private:
    ModuleListLink& m_road;
    int m_left;
};

// Each test gets its own network, view and synchronisation, so plugged modules, faults and
// recorded calls do not carry over from one test to another.
class ModuleSynchronisationTest : public ::testing::Test {
protected:
    void SetUp() override { m_network.start(); }

    // The link is new for every run, but m_sync and m_view stay, so a test can follow the state
    // from one run to the next. Flag 1 puts the registration request 19 in front of the reading
    // requests; flag 0 only reads. The result is 1 for a finished run and 0 for a failed or
    // cancelled one.
    int Run(int flag, std::string& message)
    {
        UdpModuleListLink link(m_network.controllerAddress(0));
        return m_sync.Run(link, flag, message);
    }
    std::string Command(const std::string& line) { return ControlCommands(m_network).apply(line); }
    void SetFaults(const Faults& faults) { m_network.setFaults(0, faults); }
    // The requests as they came, NUL included, and forgotten.
    std::vector<std::string> TakeRequests()
    {
        // Taking the log empties it, so a call returns only what was sent since the previous call.
        std::vector<std::string> requests;
        for (const LoggedRequest& entry : m_network.requestLog().takeAll())
            requests.push_back(entry.bytes);
        return requests;
    }
    std::vector<std::string> RowNames() const
    {
        std::vector<std::string> names;
        for (const ModuleRow& row : ModuleListModel::Rows(m_sync.State()))
            names.push_back(row.cells[ModuleRow::Name] + " " + row.cells[ModuleRow::VersionOrStatus]);
        return names;
    }

    // The NUL is appended as a character because a string literal's own terminator would not
    // become part of the std::string. Command 17 thus makes five bytes, "<17>" and the NUL.
    static std::vector<std::string> Shapes(std::initializer_list<int> commands)
    {
        std::vector<std::string> shapes;
        for (const int command : commands)
            shapes.push_back("<" + std::to_string(command) + ">" + '\0');
        return shapes;
    }

    // Members are built in the order of their declaration, so the view has to stand before the
    // synchronisation that receives it.
    Network m_network{House()};
    test::FakeSynchronisationView m_view;
    ModuleSynchronisation m_sync{m_view};
};

TEST_F(ModuleSynchronisationTest, APluggedModuleShowsAsNewUntilSynchronizeRegistersIt)
{
    std::string message;
    // A plain reading run takes three exchanges: 17 for the module information, 20 for the HID
    // lists, then 18.
    ASSERT_EQ(Run(0, message), 1) << message;
    EXPECT_EQ(TakeRequests(), Shapes({17, 20, 18}));
    EXPECT_EQ(m_view.resultText, "All I/O modules are verified.");
    EXPECT_FALSE(m_view.synchronizeEnabled);

    EXPECT_EQ(Command("add 0 7.0 Doors1 00A70001 1.10"), "bus 0 added 00A70001");
    ASSERT_EQ(Run(0, message), 1) << message;
    EXPECT_EQ(TakeRequests(), Shapes({17, 20, 18}));
    EXPECT_EQ(m_view.heading, "I/O modules :");
    EXPECT_EQ(m_view.resultText, "One new module !");
    EXPECT_TRUE(m_view.synchronizeEnabled);
    // Reading alone hands nothing to the records, neither in the verified run before nor in this
    // one with a new module.
    EXPECT_TRUE(m_view.adopted.empty());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Climate1 OK", "Vents1 OK", "Doors1 New I/O"}));

    // Request 19 has to come first: it makes the controller register what is on the bus, and the
    // requests after it then read the new lists.
    ASSERT_EQ(Run(1, message), 1) << message;
    EXPECT_EQ(TakeRequests(), Shapes({19, 17, 20, 18}));
    EXPECT_EQ(m_view.resultText, "All I/O modules are verified.");
    EXPECT_FALSE(m_view.synchronizeEnabled);
    // The information reply is adopted whole, as one string in one call, not module by module.
    EXPECT_EQ(m_view.adopted, std::vector<std::string>{kClimate + kVents + "<Doors1 7.0 00A70001 8 1 1.10>"});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Climate1 1.00", "Vents1 1.04", "Doors1 1.10"}));
    EXPECT_EQ(m_view.fills, 3);
}

TEST_F(ModuleSynchronisationTest, APulledModuleShowsAsMissingUntilSynchronizeDropsIt)
{
    // Unplugging changes the bus but not the registered list, so the HID is still in the master
    // list and absent from the detected one.
    EXPECT_EQ(Command("unplug 0 00A10001"), "bus 0 unplugged 00A10001");
    std::string message;
    ASSERT_EQ(Run(0, message), 1) << message;
    EXPECT_EQ(m_view.resultText, "One missing module !");
    EXPECT_TRUE(m_view.synchronizeEnabled);
    ASSERT_EQ(Run(1, message), 1) << message;
    EXPECT_EQ(m_view.adopted, std::vector<std::string>{kVents});
    EXPECT_EQ(m_view.resultText, "All I/O modules are verified.");

    // Plugged back after the rescan dropped it, it is a new module again.
    EXPECT_EQ(Command("plug 0 00A10001"), "bus 0 plugged 00A10001");
    ASSERT_EQ(Run(0, message), 1) << message;
    EXPECT_EQ(m_view.resultText, "One new module !");
    // Climate1 now comes second although its HID is lower, because registered rows precede new
    // ones.
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Vents1 OK", "Climate1 New I/O"}));
}

TEST_F(ModuleSynchronisationTest, GroupsMissingInDifferentPassesAreMerged)
{
    // Pass 1 lacks the second group, pass 2 the first: two requests 17 make one whole reply.
    Command("empty 0 00A40001 1");
    // The last argument holds this fault back by one reply. Without it both holes would fall into
    // the first reply, the second would be whole by itself, and the merge would go untested.
    Command("empty 0 00A10001 1 1");
    std::string message;
    ASSERT_EQ(Run(1, message), 1) << message;
    // No third 17 follows, because the merged reply has no hole left after the second pass.
    EXPECT_EQ(TakeRequests(), Shapes({19, 17, 17, 20, 18}));
    EXPECT_EQ(m_view.adopted, std::vector<std::string>{kClimate + kVents});
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Climate1 1.00", "Vents1 1.04"}));
    EXPECT_EQ(m_view.resultText, "All I/O modules are verified.");
}

TEST_F(ModuleSynchronisationTest, AHoleLeftAfterThreePassesNeverReachesTheRecords)
{
    // The count of -1 keeps the hole in every reply, so repeating the request cannot fill it.
    Command("empty 0 00A40001 -1");
    std::string message;
    ASSERT_EQ(Run(1, message), 1) << message;
    // After the third pass the run goes on with 20 and 18 and still ends with 1. The hole only
    // keeps the incomplete information from being adopted.
    EXPECT_EQ(TakeRequests(), Shapes({19, 17, 17, 17, 20, 18}));
    EXPECT_TRUE(m_view.adopted.empty());
    EXPECT_EQ(RowNames(), (std::vector<std::string>{"Climate1 1.00", "??? "}));
    // The lists agree and the count of groups matches: the missing group alone does not unverify.
    EXPECT_EQ(m_view.resultText, "All I/O modules are verified.");
}

TEST_F(ModuleSynchronisationTest, ModuleListsWithoutExactlyTwoGroupsFailAfterThreePasses)
{
    // One list has a single group and the other has three, one on either side of the two required.
    // The suffix s makes the elements std::string, the type of the loop variable.
    for (const std::string& lists : {"<00A10001 00A40001>"s, "<00A10001><00A10001><00A10001>"s}) {
        Faults faults;
        faults.command = 20;
        faults.replace = Faults::kAlways;
        faults.replacement = lists;
        SetFaults(faults);
        m_view.fills = 0;
        std::string message;
        EXPECT_EQ(Run(0, message), 0) << lists;
        EXPECT_EQ(message, kCannotCommunicate);
        // The malformed reply is asked for again until three have come, without repeating 17, and
        // 18 is not sent.
        EXPECT_EQ(TakeRequests(), Shapes({17, 20, 20, 20})) << lists;
        EXPECT_EQ(m_view.fills, 0);
    }
}

TEST_F(ModuleSynchronisationTest, EqualListsWithAnExtraInformationGroupAreNotVerified)
{
    Faults faults;
    faults.command = 17;
    faults.replace = Faults::kAlways;
    // The information has three groups while the master list has two HIDs. None of the groups is
    // empty, so no further pass is made.
    faults.replacement = kClimate + kVents + "<Spare 1.0 00C00000 6 3 1.00>";
    SetFaults(faults);
    std::string message;
    ASSERT_EQ(Run(0, message), 1) << message;
    // Both counts are 0 but the run is not verified, which leads to the text for that combination.
    // Synchronize is offered all the same.
    EXPECT_EQ(m_view.resultText, "No I/O modules detected.");
    EXPECT_TRUE(m_view.synchronizeEnabled);
    EXPECT_EQ(m_sync.State().missing, 0);
    EXPECT_EQ(m_sync.State().fresh, 0);
}

TEST_F(ModuleSynchronisationTest, AnEmptyBusIsReportedAndNothingIsRegistered)
{
    Command("unplug 0 00A10001");
    Command("unplug 0 00A40001");
    std::string message;
    // The registration leaves both lists empty. This ends with 0 like a failed exchange, but the
    // view is still filled once, so rows of an earlier run do not stay on show.
    EXPECT_EQ(Run(1, message), 0);
    EXPECT_EQ(message, "Cannot communicate with the controller.\r\n\r\n(an empty module list was reported)");
    EXPECT_EQ(m_view.resultText, "An empty module list is reported.");
    EXPECT_EQ(m_view.fills, 1);
    EXPECT_TRUE(m_view.adopted.empty());
    EXPECT_TRUE(ModuleListModel::Rows(m_sync.State()).empty());
}

TEST_F(ModuleSynchronisationTest, AnEmptyOrMissingModuleInformationDisablesTheList)
{
    Faults empty;
    empty.command = 17;
    // Only one reply is replaced, and one is enough: an empty answer counts as an answer and ends
    // the run without a second request.
    empty.replace = 1;
    empty.replacement = "";
    SetFaults(empty);
    std::string message;
    EXPECT_EQ(Run(0, message), 0);
    EXPECT_EQ(message, std::string(kCannotCommunicate) + "\r\n\r\n(an empty module list was reported)");
    EXPECT_FALSE(m_view.listEnabled);
    EXPECT_EQ(TakeRequests(), Shapes({17}));

    Faults silent;
    silent.command = 17;
    silent.drop = Faults::kAlways;
    SetFaults(silent);
    EXPECT_EQ(Run(0, message), 0);
    EXPECT_EQ(message, kCannotCommunicate);
    // These three requests are repeated tries of one unanswered exchange, not passes that fill
    // holes.
    EXPECT_EQ(TakeRequests(), Shapes({17, 17, 17}));
    EXPECT_EQ(m_view.fills, 0);
}

TEST_F(ModuleSynchronisationTest, AnUnansweredRegistrationSendsNothingMore)
{
    Faults silent;
    silent.command = 19;
    silent.drop = Faults::kAlways;
    SetFaults(silent);
    std::string message;
    EXPECT_EQ(Run(1, message), 0);
    EXPECT_EQ(message, kCannotCommunicate);
    // Unlike 17, the registration is sent once and not repeated when no answer comes. The list
    // also stays enabled here, whereas a failed 17 disables it.
    EXPECT_EQ(TakeRequests(), Shapes({19}));
    EXPECT_TRUE(m_view.listEnabled);
}

TEST_F(ModuleSynchronisationTest, ACancelStopsBetweenExchangesWithoutAMessageOrARecord)
{
    Command("add 0 7.0 Doors1 00A70001");
    // With flag 1 the run would send 19, 17, 20 and 18, so allowances of 1 to 3 stop it at every
    // point where a request is still to come.
    for (int exchanges = 1; exchanges <= 3; ++exchanges) {
        UdpModuleListLink road(m_network.controllerAddress(0));
        CancellingLink link(road, exchanges);
        std::string message;
        EXPECT_EQ(m_sync.Run(link, 1, message), 0) << exchanges;
        // A cancel returns 0 just as a failure does. Cancelled() and the empty message are what
        // tell the two apart.
        EXPECT_TRUE(m_sync.Cancelled());
        EXPECT_EQ(message, "");
        EXPECT_EQ(TakeRequests().size(), static_cast<size_t>(exchanges));
    }
    // Even with 17 and 20 answered, nothing has been adopted or shown yet. Both wait for the last
    // exchange, so a cancel leaves view and records as they were.
    EXPECT_TRUE(m_view.adopted.empty());
    EXPECT_EQ(m_view.fills, 0);
    EXPECT_TRUE(m_view.listEnabled);
}

} // namespace
