// The variables panel without its window: the rows built from the records of a simulated
// controller, the double-click toggles, the comparison of two selections, the ordered list, and
// the write's batch with its reply checks.
#include "core/logging/loggedvariableselection.h"
#include "core/logging/loggedvariablewriter.h"
#include "core/records/moorwarden.h"
#include "core/records/refreshflags.h"
#include "scriptedtransport.h"

#include "network.h"

#include <gtest/gtest.h>

#include <optional>

using namespace vireloom;
using Names = std::vector<std::string>;
using Toggled = LoggedVariableSelection::Toggled;
using Result = LoggedVariableWriter::Result;
using Window = DialogTransport::Window;

namespace {

// The place of a name in points is the point's index, and an empty name stands for an unnamed
// point. Only four fields are set, so the others keep the description's own defaults.
sim::ModuleDescription module(int type, std::string name, uint32_t hid, Names points)
{
    sim::ModuleDescription m;
    m.type = type;
    m.name = std::move(name);
    m.hid = hid;
    m.pointNames = std::move(points);
    return m;
}

// Two modules that share a variable name, unnamed points among theirs, LeafTemp not in use, and
// a logged name no point carries any more.
sim::NetworkDescription twoModuleHouse()
{
    // AirTemp is carried by point 3 of the first module and point 6 of the second, which lets the
    // tests tell a name from a row. Changing the order of the points moves the row numbers and the
    // config indexes used below.
    sim::ControllerDescription c;
    c.name = "North";
    c.logInterval = 1;
    c.loggedNames = {"AirTemp", "Gone"};
    c.modules = {
        module(1, "Climate1", 0xA1, {"Horn", "Fan1", "", "AirTemp", "LeafTemp", "AirRh", "Rh2"}),
        module(4, "Relays", 0xA4, {"Bell", "Vent", "Heater", "", "", "PipeTemp", "AirTemp", "", "Light"}),
    };
    sim::NetworkDescription network;
    network.controllers = {c};
    return network;
}

class LoggedVariablesOfAController : public ::testing::Test {
protected:
    // The order matters: the controller's address is known once the network runs, and the records
    // need it before they can poll. The modules and logged names are copied out of one snapshot,
    // so m_selection and the later calls work on the same state.
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(m_network.start(error)) << error;
        // Index 4 of module 0 is LeafTemp. Zeroing it before the poll is what makes its row come
        // out as not used.
        m_network.withController(0, [](sim::ControllerState& state) { state.modules[0].config[4] = 0; });
        ASSERT_EQ(m_records.AddController("North (" + m_network.controllerAddress(0) + ")"), 1);
        ASSERT_GT(m_records.Poll(RefreshAllModules | RefreshLogInfo | RefreshModuleNames | RefreshModuleConfig
                                 | RefreshInformation),
                  0);
        const std::optional<ControllerSnapshot> snapshot = m_records.Snapshot(0);
        ASSERT_TRUE(snapshot.has_value());
        m_modules = snapshot->modules;
        m_logged = snapshot->loggedNames;
        m_selection.Fill(m_modules, m_logged);
    }

    // Declared first and so destroyed last: the simulated controller outlives the records that
    // poll it.
    sim::Network m_network{twoModuleHouse()};
    Moorwarden m_records;
    std::vector<IoModule> m_modules;
    Names m_logged;
    LoggedVariableSelection m_selection;
};

// The expected texts and flags of one row, in the order the table below lists them.
struct RowText {
    const char* module;
    const char* variable;
    bool output;
    bool used;
    bool logged;
};

// Finds the nth row, counted from 0, that shows a variable, or -1. The name is compared first, so
// nth drops on matching rows alone: for AirTemp with nth 1, row 2 takes it to 0 and row 11 is
// returned. Callers that index Rows() with the result need a name that is there.
int rowOf(const LoggedVariableSelection& selection, const std::string& variable, int nth = 0)
{
    for (size_t i = 0; i < selection.Rows().size(); ++i) {
        if (selection.Rows()[i].variable == variable && nth-- == 0)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// Unnamed points get no row, so 7 and 9 points give 6 and 6 rows, 13 with the separator. A
// module's name stands in its first row alone. The single logged name AirTemp marks a row in both
// modules, since rows are matched by name.
TEST_F(LoggedVariablesOfAController, RowsFollowTheModulesAndTheLoggedNames)
{
    ASSERT_EQ(m_logged, (Names{"AirTemp", "Gone"}));
    const RowText expected[] = {
        {"Climate1", "Horn", true, true, false}, {"", "Fan1", true, true, false},
        {"", "AirTemp", false, true, true},      {"", "LeafTemp", false, false, false},
        {"", "AirRh", false, true, false},       {"", "Rh2", false, true, false},
        {"", "", false, false, false}, // the separator before the second module
        {"Relays", "Bell", true, true, false},   {"", "Vent", true, true, false},
        {"", "Heater", true, true, false},       {"", "PipeTemp", false, true, false},
        {"", "AirTemp", false, true, true},      {"", "Light", false, true, false},
    };
    const auto& rows = m_selection.Rows();
    // Stops the test on a wrong count, because the loop indexes expected by the row number.
    ASSERT_EQ(rows.size(), std::size(expected));
    for (size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(rows[i].moduleName, expected[i].module);
        EXPECT_EQ(rows[i].variable, expected[i].variable);
        EXPECT_EQ(rows[i].output, expected[i].output);
        EXPECT_EQ(rows[i].used, expected[i].used);
        EXPECT_EQ(rows[i].logged, expected[i].logged);
    }
    // Each logged row, then the logged name no point carries: it stays chosen though unseen.
    EXPECT_EQ(m_selection.Current(), (Names{"AirTemp", "AirTemp", "Gone"}));
    EXPECT_TRUE(LoggedVariableSelection::SameNames(m_selection.Current(), Names{"AirTemp", "Gone", "AirTemp"}));
}

// The clicks act on one selection in sequence, so each expected list builds on the click before
// it. Inserting or moving a case changes what the later ones must expect.
TEST_F(LoggedVariablesOfAController, DoubleClicksToggleOnlyTheirRowsAndRefuseUnusedVariables)
{
    using C = LoggedVariableSelection::Column;
    // The separator is the one row with an empty variable, which is why a search for the empty
    // name finds it, at row 6.
    const int separator = rowOf(m_selection, "");
    const int fan = rowOf(m_selection, "Fan1");
    const int leaf = rowOf(m_selection, "LeafTemp");
    struct Click {
        const char* what;
        int row;
        int column;
        Toggled result;
        Names current;
    };
    // Only the variable and used columns toggle. Switching off the second AirTemp row takes one of
    // the two entries away; switching it on again adds none, because the first row still holds the
    // name. So the result is LoggedOn while the list stays AirTemp, Gone, Fan1.
    const Click clicks[] = {
        {"module column", fan, C::ModuleColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"type column", fan, C::TypeColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"logged column", fan, C::LoggedColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"separator", separator, C::VariableColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"past the last row", 99, C::VariableColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"no row", -1, C::VariableColumn, Toggled::Ignored, {"AirTemp", "AirTemp", "Gone"}},
        {"not used", leaf, C::VariableColumn, Toggled::NotUsed, {"AirTemp", "AirTemp", "Gone"}},
        {"used, on", fan, C::UsedColumn, Toggled::LoggedOn, {"AirTemp", "AirTemp", "Gone", "Fan1"}},
        {"logged, off", rowOf(m_selection, "AirTemp", 1), C::VariableColumn, Toggled::LoggedOff,
         {"AirTemp", "Gone", "Fan1"}},
        {"name still chosen by its other row", rowOf(m_selection, "AirTemp", 1), C::VariableColumn,
         Toggled::LoggedOn, {"AirTemp", "Gone", "Fan1"}},
    };
    for (const Click& click : clicks) {
        SCOPED_TRACE(click.what);
        EXPECT_EQ(m_selection.Toggle(click.row, click.column), click.result);
        EXPECT_EQ(m_selection.Current(), click.current);
    }
    // The refused click must leave the row's own flag off too, not just the list of names.
    EXPECT_FALSE(m_selection.Rows()[static_cast<size_t>(leaf)].logged);
}

TEST_F(LoggedVariablesOfAController, ALoggedVariableNoLongerUsedGoesOffAndStaysOff)
{
    // Index 5 of the second module is PipeTemp. The records keep the config they polled in SetUp,
    // so the module is updated before the new snapshot is taken.
    m_network.withController(0, [](sim::ControllerState& state) { state.modules[1].config[5] = 0; });
    m_records.GetController(0).Module(1).Update(RefreshModuleConfig);
    const std::optional<ControllerSnapshot> snapshot = m_records.Snapshot(0);
    ASSERT_TRUE(snapshot);
    // A fresh selection with PipeTemp as its one logged name, so the row is logged and not used at
    // the same time.
    LoggedVariableSelection selection;
    selection.Fill(snapshot->modules, Names{"PipeTemp"});
    const int pipe = rowOf(selection, "PipeTemp");
    ASSERT_FALSE(selection.Rows()[static_cast<size_t>(pipe)].used);
    // Use is checked when a row is switched on, not when it is switched off. The first click
    // therefore clears the stale choice and the second is refused.
    EXPECT_EQ(selection.Toggle(pipe, LoggedVariableSelection::VariableColumn), Toggled::LoggedOff);
    EXPECT_EQ(selection.Toggle(pipe, LoggedVariableSelection::VariableColumn), Toggled::NotUsed);
    EXPECT_TRUE(selection.Current().empty());
}

TEST_F(LoggedVariablesOfAController, TheListGoesOutInModuleAndPointOrder)
{
    struct Case {
        const char* what;
        Names selection;
        Names ordered;
    };
    // The result follows the points, not the selection: Fan1 is point 1 of the first module and
    // Light point 8 of the second, so Fan1 goes first. One chosen AirTemp yields two entries
    // because two points carry it.
    const Case cases[] = {
        {"chosen later in an earlier module comes first", {"Light", "Fan1"}, {"Fan1", "Light"}},
        {"a shared name once per point", {"AirTemp"}, {"AirTemp", "AirTemp"}},
        {"a name no point carries is not sent", {"Gone", "Vent"}, {"Vent"}},
        {"nothing", {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(LoggedVariableSelection::OrderedList(m_modules, c.selection), c.ordered);
    }
}

// Two selections match when they hold equally many names and each name occurs in the other. Order
// plays no part.
TEST(LoggedSelections, AreEqualWhenTheyHoldTheSameNamesAsOften)
{
    struct Case {
        Names a;
        Names b;
        bool same;
    };
    const Case cases[] = {
        {{}, {}, true},
        {{"a", "b"}, {"b", "a"}, true},
        {{"a"}, {"a", "a"}, false},
        {{"a", "b"}, {"a", "c"}, false},
        {{"a", "a", "b"}, {"a", "b", "b"}, true}, // as many names, each found in the other
        {{"a"}, {}, false},
    };
    // Both argument orders are tried, as the answer must not depend on which selection comes
    // first.
    for (const Case& c : cases) {
        EXPECT_EQ(LoggedVariableSelection::SameNames(c.a, c.b), c.same);
        EXPECT_EQ(LoggedVariableSelection::SameNames(c.b, c.a), c.same);
    }
}

// A name travels as command 41 with its position, its bytes in decimal and a closing 0: "ab" at
// position 0 is 97 98 0. Command 35 ends the batch with the flags in decimal and the count as high
// and low byte.
TEST(LoggedVariableBatch, NamesTheirPositionsAndEndsWithTheFlagsAndTheCount)
{
    EXPECT_EQ(LoggedVariableWriter::Batch({"ab", "T1"}, 0x05),
              (Names{"<41 0 97 98 0>", "<41 1 84 49 0>", "<35 5 0 2>"}));
    // A byte above 127 goes as a negative number.
    EXPECT_EQ(LoggedVariableWriter::Batch({"\xE9t"}, 1), (Names{"<41 0 -23 116 0>", "<35 1 0 1>"}));
    // An empty list still sends the closing command, with count 0; the flags 0x83 appear as 131.
    EXPECT_EQ(LoggedVariableWriter::Batch({}, 0x83), (Names{"<35 131 0 0>"}));
    // 300 names overflow one byte: 300 = 1 * 256 + 44, hence "1 44" at the end. A position is not
    // split, so the last name carries 299.
    const Names many(300, "v");
    const Names batch = LoggedVariableWriter::Batch(many, 1);
    ASSERT_EQ(batch.size(), 301u);
    EXPECT_EQ(batch[299], "<41 299 118 0>");
    EXPECT_EQ(batch.back(), "<35 1 1 44>");
}

// Send asks for the flags with <34>, then sends the names and the closing count. The first number
// of the reply is read as hexadecimal: 83 goes back as 131.
TEST(LoggedVariableWrite, TakesTheFlagsAfreshAndNeedsEveryReplyOk)
{
    using Replies = std::deque<std::optional<std::string>>;
    struct Case {
        const char* what;
        Replies replies;
        Result result;
        size_t sent;
    };
    const std::string ok = "<OK>";
    // A missing reply to the name ends the write after two requests, while a refused name still
    // lets the count go out. Both the name and the count must be answered with <OK> for Written.
    const Case cases[] = {
        {"written", {"<83 1 400 10000 400>", ok, ok}, Result::Written, 3},
        {"flags unanswered", {std::nullopt}, Result::FlagsUnread, 1},
        {"flags without a number", {"<OK>"}, Result::FlagsUnread, 1},
        {"first name unanswered", {"<1 1 400 10000 400>", std::nullopt}, Result::BatchUnanswered, 2},
        {"count unanswered", {"<1 1 400 10000 400>", ok, std::nullopt}, Result::NotUpdated, 3},
        {"name refused", {"<1 1 400 10000 400>", "<?>", ok}, Result::NotUpdated, 3},
        {"count refused", {"<1 1 400 10000 400>", ok, "<ERR>"}, Result::NotUpdated, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedTransport transport(c.replies);
        LoggedVariableWriter writer(transport);
        EXPECT_EQ(writer.Send({"AirTemp"}), c.result);
        // The checks below index the requests, so a wrong number of them ends the test here.
        ASSERT_EQ(transport.sent.size(), c.sent);
        EXPECT_EQ(transport.sent[0], (test::ScriptedTransport::Sent{"<34>", Window::Progress}));
        if (c.sent == 3) {
            EXPECT_EQ(transport.sent[1].request, "<41 0 65 105 114 84 101 109 112 0>");
            // The flags go back as read, wrap bit and all.
            EXPECT_EQ(transport.sent[2].request, c.result == Result::Written ? "<35 131 0 1>" : "<35 1 0 1>");
        }
    }
}
