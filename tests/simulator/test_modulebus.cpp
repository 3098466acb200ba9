// The controller's module bus: modules plugged in and pulled out while the simulator runs,
// the rescan that registers them, and the commands that do it from outside the process.
#include "controlcommands.h"
#include "fixturenetwork.h"
#include "simclient.h"

#include <gtest/gtest.h>

using namespace vireloom::sim;
using namespace std::string_literals;

namespace {

// Changes a controller's module bus through text commands and watches the effect through the
// protocol. Commands alter what is plugged in, how long a request takes and which replies come
// back empty; the requests then show the bus and the registered modules, which only a rescan
// brings into line. For the timing tests, a client that hears nothing for this short span counts
// as unanswered so far, so it has to stay well below the 300 and 400 ms delays set there.
constexpr auto kQuiet = std::chrono::milliseconds(150);

// One group of a module list each. Replies join them in list order and add a single NUL at the
// very end.
const std::string kWren = "<Wren1 3.1 00001A2B 7 3 1.02>";
const std::string kFinch = "<Finch1 4.0 0012ABCD 4 5 2.00>";
const std::string kWave = "<Wave1 7.0 00A70009 8 1 1.00>";

class ModuleBusTest : public ::testing::Test {
protected:
    // A new ControlCommands is made for each line, so whatever a command changes has to live in
    // the network for later calls to see it.
    std::string command(const std::string &line) { return ControlCommands(m_fixture.network()).apply(line); }
    // A missing reply becomes the text "(none)", so a timeout shows up as an ordinary mismatch
    // instead of an exception.
    std::string ask(const std::string &text) { return m_fixture.ask(text).value_or("(none)"); }
    std::string lists() { return ask("<20>"); }

    FixtureNetwork m_fixture;
};

TEST_F(ModuleBusTest, PluggedModulesAreDetectedAndRegisteredOnlyByARescan)
{
    // No version is given here, and the list shows 1.00 for it. <17> lists the registered modules
    // and <18> those on the bus, so only the latter has Wave1 so far.
    EXPECT_EQ(command("add 0 7.0 Wave1 00A70009"), "bus 0 added 00A70009");
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
    EXPECT_EQ(ask("<18>"), kWren + kFinch + kWave + '\0');
    EXPECT_EQ(lists(), "<00001A2B 0012ABCD 00A70009><00001A2B 0012ABCD>\0"s);

    // Pulled out, a registered module stays registered and known until the next rescan.
    EXPECT_EQ(command("unplug 0 00001A2B"), "bus 0 unplugged 00001A2B");
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
    // The first group, what is on the bus, loses the module at once; the second, what is
    // registered, keeps it.
    EXPECT_EQ(lists(), "<0012ABCD 00A70009><00001A2B 0012ABCD>\0"s);
    EXPECT_EQ(ask("<19>"), "<OK>\0"s);
    EXPECT_EQ(ask("<17>"), kFinch + kWave + '\0');
    EXPECT_EQ(lists(), "<0012ABCD 00A70009><0012ABCD 00A70009>\0"s);

    // The module the rescan dropped can be plugged back: it comes back as a new one.
    EXPECT_EQ(command("plug 0 1A2B"), "bus 0 plugged 00001A2B");
    EXPECT_EQ(lists(), "<0012ABCD 00A70009 00001A2B><0012ABCD 00A70009>\0"s);
    EXPECT_EQ(ask("<19>"), "<OK>\0"s);
    EXPECT_EQ(ask("<17>"), kFinch + kWave + kWren + '\0');
    // Wren1 is now module 3. The check is for a bracketed reply, as a missing one would begin with
    // "(".
    EXPECT_EQ(ask("<96 3>").substr(0, 1), "<");
}

TEST_F(ModuleBusTest, ABoardWithoutModulesAnswersAnEmptyGroup)
{
    // Pulling out the modules is not enough to empty <17>; the rescan has to drop their
    // registration first.
    command("unplug 0 00001A2B");
    command("unplug 0 0012ABCD");
    EXPECT_EQ(ask("<19>"), "<OK>\0"s);
    EXPECT_EQ(ask("<17>"), "<>\0"s);
    EXPECT_EQ(ask("<18>"), "<>\0"s);
    EXPECT_EQ(lists(), "<><>\0"s);
}

TEST_F(ModuleBusTest, ARescanKeepsTheControllerBusyForItsTime)
{
    EXPECT_EQ(command("timing 0 rescan 400"), "bus 0 timing rescan 400");
    // Two clients, so that the reply to <19> can't be taken for an answer to <16>.
    SimClient rescanning, other;
    rescanning.send("<19>"s + '\0', m_fixture.address());
    // Waits until the rescan request has arrived. Without this, <16> might get there first and be
    // answered before the controller is busy.
    ASSERT_TRUE(m_fixture.network().waitForRequests(1, std::chrono::seconds(2)));
    other.send("<16>"s + '\0', m_fixture.address());
    // 150 ms of silence falls well within the 400 ms rescan.
    EXPECT_EQ(other.receive(kQuiet), std::nullopt);
    EXPECT_EQ(rescanning.receive(std::chrono::seconds(3)), "<OK>\0"s);
    EXPECT_TRUE(other.exchange("<16>", m_fixture.address()).has_value());
    const auto entries = m_fixture.network().requestLog().entries();
    // Three requests are logged: the rescan, the <16> sent meanwhile and the repeated <16>. The
    // middle one was dropped, not answered late. ASSERT guards the index below.
    ASSERT_EQ(entries.size(), 3u);
    EXPECT_FALSE(entries[1].answered);
    // The other controller goes on answering during the rescan.
    EXPECT_EQ(command("timing 0 rescan 400"), "bus 0 timing rescan 400");
    rescanning.send("<19>"s + '\0', m_fixture.address());
    // The second argument picks controller 1, asked while controller 0 is still rescanning.
    EXPECT_TRUE(m_fixture.ask("<16>", 1).has_value());
}

TEST_F(ModuleBusTest, ListRequestsTakeTheirTime)
{
    for (const auto &[knob, request] : {std::pair{"detect"s, "<18>"s}, {"lists"s, "<20>"s}}) {
        EXPECT_EQ(command("timing 0 " + knob + " 300"), "bus 0 timing " + knob + " 300");
        // A client for each pass keeps a late reply from being read by the next one. Silence for
        // 150 ms and then an answer shows that the 300 ms delay is applied and that the request
        // isn't lost.
        SimClient client;
        client.send(request + '\0', m_fixture.address());
        EXPECT_EQ(client.receive(kQuiet), std::nullopt) << request;
        EXPECT_TRUE(client.receive(std::chrono::seconds(3)).has_value()) << request;
    }
}

TEST_F(ModuleBusTest, AModuleGroupComesBackEmptyAsOftenAsAsked)
{
    // The next two <17> replies have "<>" in the module's place and the third is normal again. The
    // group is emptied, not left out, so the other module keeps its position.
    EXPECT_EQ(command("empty 0 00001A2B 2"), "bus 0 empty 00001A2B 2");
    EXPECT_EQ(ask("<17>"), "<>" + kFinch + '\0');
    EXPECT_EQ(ask("<17>"), "<>" + kFinch + '\0');
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
    // The last number is how many requests pass normally first: one full reply, one empty, then
    // full again.
    EXPECT_EQ(command("empty 0 00001A2B 1 1"), "bus 0 empty 00001A2B 1 after 1");
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
    EXPECT_EQ(ask("<17>"), "<>" + kFinch + '\0');
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
    // A count of -1 never runs out; three passes stand in for that.
    command("empty 0 0012ABCD -1");
    for (int pass = 0; pass < 3; ++pass)
        EXPECT_EQ(ask("<17>"), kWren + "<>" + '\0');
    // Only the module information is affected.
    EXPECT_EQ(ask("<18>"), kWren + kFinch + '\0');
}

TEST_F(ModuleBusTest, BadCommandsAreAnsweredWithTheReason)
{
    // Each row breaks one thing and keeps the rest valid: the <empty> rows name an existing HID,
    // so it is the count "many" or the negative number of requests before it that is refused.
    const std::vector<std::pair<std::string, std::string>> table = {
        {"plug 9 1A2B", "error: \"plug 9 1A2B\" names no controller"},
        {"plug", "error: \"plug\" names no controller"},
        {"plug 0 XYZ", "error: XYZ is no HID"},
        {"unplug 0 00ABCDEF", "error: controller 0 has no module 00ABCDEF"},
        {"add 0 9.0 Odd 1", "error: module wants \"TYPE.REVISION NAME HID [VERSION]\""},
        {"add 0 7.0 Twin 1A2B", "error: a module with HID 00001A2B is there already"},
        {"empty 0 1A2B many", "error: empty wants a HID, a count (-1: always) and the requests before it"},
        {"empty 0 1A2B 1 -2", "error: empty wants a HID, a count (-1: always) and the requests before it"},
        {"timing 0 slowly 5", "error: timing wants rescan, detect or lists and milliseconds"},
        {"timing 0 rescan -5", "error: timing wants rescan, detect or lists and milliseconds"},
        {"fly 0 away", "error: unknown command \"fly 0 away\""},
    };
    for (const auto &[line, answer] : table)
        EXPECT_EQ(command(line), answer) << line;
    // None of the refused commands may have changed the registered modules.
    EXPECT_EQ(ask("<17>"), kWren + kFinch + '\0');
}

} // namespace
