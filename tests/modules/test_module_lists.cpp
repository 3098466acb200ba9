// What the I/O module dialog reads from the controller's module lists, without a window or a
// wire: the result texts, the groups, the HID lists, the merged passes, the rows and the string
// a row hands to its plug-in.
#include "core/modules/hidlist.h"
#include "core/modules/informationpasses.h"
#include "core/modules/modulegroup.h"
#include "core/modules/modulelistmodel.h"
#include "core/modules/rowconfigurationstring.h"
#include "core/modules/syncresulttext.h"

#include <gtest/gtest.h>

using namespace vireloom;

namespace {

// An order of precedence shows in the rows: the verified flag wins, and then only a master count
// of 0 changes the text. Without it the text is built from the missing and new counts, new modules
// first.
TEST(SyncResultText, EveryRowOfTheTable)
{
    struct Case {
        bool verified;
        int master, missing, fresh;
        const char* text;
    };
    // A count of one is spelled "One" with a singular noun, higher counts are digits: missing 5
    // and fresh 1 give "One new module and 5 missing modules !". Two zero counts without the flag
    // still need a text, and it differs from the verified one for an empty master list by a single
    // letter, "modules" against "module".
    const Case cases[] = {
        {true, 3, 0, 0, "All I/O modules are verified."},
        {true, 0, 0, 0, "No I/O module detected."},
        {false, 2, 0, 0, "No I/O modules detected."},
        {false, 2, 0, 1, "One new module !"},
        {false, 2, 0, 2, "2 new modules !"},
        {false, 2, 1, 0, "One missing module !"},
        {false, 2, 1, 1, "One new module and one missing module !"},
        {false, 2, 1, 4, "4 new modules and one missing module !"},
        {false, 2, 2, 0, "2 missing modules !"},
        {false, 2, 5, 1, "One new module and 5 missing modules !"},
        {false, 2, 3, 2, "2 new modules and 3 missing modules !"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SyncResultText::For(c.verified, c.master, c.missing, c.fresh), c.text) << c.text;
}

TEST(ModuleGroup, FieldsOfOneGroup)
{
    // The version is the rest of the token after the outputs, so the blank in "1.05 beta" stays.
    // The HID is kept twice, as a number for comparing and as the text received, lower case
    // included.
    const auto group = ModuleGroup::Parse("Temp1 4.2 00a1b2c3 7 3 1.05 beta");
    ASSERT_TRUE(group);
    EXPECT_EQ(group->name, "Temp1");
    EXPECT_EQ(group->typeNumber, 4);
    EXPECT_EQ(group->revision, 2);
    EXPECT_EQ(group->hid, 0x00A1B2C3u);
    EXPECT_EQ(group->hidText, "00a1b2c3");
    EXPECT_EQ(group->inputs, 7);
    EXPECT_EQ(group->outputs, 3);
    EXPECT_EQ(group->version, "1.05 beta");

    struct Case {
        const char* token;
        bool read;
    };
    // A token needs a name, a type and a HID that is hexadecimal to its last character and fits 32
    // bits. The nine digits of 1FFFFFFFF are refused instead of being cut to the low 32 bits.
    const Case cases[] = {
        {"Out1 4.2 00112233 0 8 2.01", true},
        {"Out1 4.2 00112233", true},           // counts and version missing: 0/0, no version
        {"Out1 4.2 0011XY33 0 8 2.01", false}, // characters after the HID's number
        {"Out1 4.2 1FFFFFFFF 0 8 2.01", false},
        {"Out1 4.2", false},
        {"Out1", false},
        {" ", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ModuleGroup::Parse(c.token).has_value(), c.read) << c.token;
    // Decimal numbers beyond the range of int are clamped to its limits, not wrapped, and do not
    // make the token unreadable. A negative count comes through as it stands, so a caller cannot
    // rely on counts being at least 0.
    const auto hostile = ModuleGroup::Parse("X 99999999999.-99999999999 1 99999999999 -5");
    ASSERT_TRUE(hostile);
    EXPECT_EQ(hostile->typeNumber, INT_MAX);
    EXPECT_EQ(hostile->revision, INT_MIN);
    EXPECT_EQ(hostile->outputs, -5);
}

TEST(ModuleGroup, RepliesSplitAtRunsOfAngleBrackets)
{
    // A run such as "><<" counts as one separator, so doubled brackets make no group, and pieces
    // that are empty or blank are skipped. C is split off properly but dropped because its HID ZZ
    // cannot be read, which leaves two groups of three.
    const auto groups = ModuleGroup::ParseAll("<A 1.0 1 1 1 v1> <><<B 2.0 2 2 2 v2>>< ><C 3.0 ZZ 0 0>");
    ASSERT_EQ(groups.size(), 2u);
    EXPECT_EQ(groups[0].name, "A");
    EXPECT_EQ(groups[1].name, "B");
    EXPECT_EQ(groups[1].version, "v2");
}

TEST(HidList, AtMost32TokensEachCountedOnlyWhenWholeHexadecimal)
{
    // The numbers are written in decimal but read as hexadecimal, which suits the count because
    // each of the 40 is a valid token. The last eight fall beyond the limit.
    std::string forty;
    for (int i = 1; i <= 40; ++i)
        forty += (i > 1 ? " " : "") + std::to_string(i);
    EXPECT_EQ(HidList::Parse(forty).Count(), 32);
    // The bad token takes its place among the 32 examined.
    const HidList withBad = HidList::Parse("00A1 ZZ 00A2 00A3");
    // A refused token leaves no gap: 00A2 is third in the text but has index 1 in the list.
    EXPECT_EQ(withBad.Count(), 3);
    EXPECT_EQ(withBad.At(1), 0xA2u);
    // The 32 tokens examined are G1 and the numbers 1 to 31. G1 is not counted and no later token
    // replaces it, hence 31.
    std::string thirtyTwoWithBad = "G1";
    for (int i = 1; i <= 40; ++i)
        thirtyTwoWithBad += " " + std::to_string(i);
    EXPECT_EQ(HidList::Parse(thirtyTwoWithBad).Count(), 31);
    EXPECT_EQ(HidList::Parse("<  00a1   00A2>").Count(), 2);
    EXPECT_EQ(HidList::Parse("").Count(), 0);

    // Duplicates are kept and counted one by one: 1, 3 and 3 are absent from the detected list,
    // which makes 3. The other way round only 4 and 5 are absent. IndexOf gives the first of two
    // equal entries.
    const HidList master = HidList::Parse("1 2 3 3");
    const HidList detected = HidList::Parse("2 4 5");
    EXPECT_EQ(master.CountAbsentFrom(detected), 3);
    EXPECT_EQ(detected.CountAbsentFrom(master), 2);
    EXPECT_EQ(master.IndexOf(3), 2);
}

TEST(InformationPasses, HolesAreFilledFromEarlierPasses)
{
    // Passes are merged by position, not by module name. The latest pass sets the number of
    // positions, and a hole in it takes the text an earlier pass had there: "<A><><C>" followed by
    // "<><B>" gives A from the first pass, B from the second, and loses C.
    struct Case {
        const char* name;
        std::vector<std::string> passes;
        std::vector<bool> noHoles; // after each pass
        std::string merged;
        int groups;
        bool complete;
    };
    // Add and Complete answer different questions. "garbage" has no group and so no hole, which
    // makes Add return true, yet Complete stays false because nothing was read. "<>" is one group
    // that is a hole, so both say false.
    const Case cases[] = {
        {"complete at once", {"<A><B>"}, {true}, "<A><B>", 2, true},
        {"second empty, then first empty", {"<A><>", "<><B>"}, {false, true}, "<A><B>", 2, true},
        {"the same hole three times", {"<A><>", "<A><>", "<A><>"}, {false, false, false}, "<A><>", 2, false},
        {"a longer pass adds a position", {"<A><>", "<A><B><C>"}, {false, true}, "<A><B><C>", 3, true},
        {"a shorter pass keeps only its positions", {"<A><><C>", "<><B>"}, {false, true}, "<A><B>", 2, true},
        {"no registered module", {"<>", "<>", "<>"}, {false, false, false}, "<>", 1, false},
        {"no group at all", {"garbage"}, {true}, "", 0, false},
    };
    for (const Case& c : cases) {
        // The object remembers earlier passes, so every case needs its own.
        InformationPasses passes;
        for (size_t i = 0; i < c.passes.size(); ++i)
            EXPECT_EQ(passes.Add(c.passes[i]), c.noHoles[i]) << c.name << " pass " << i + 1;
        EXPECT_EQ(passes.MergedReply(), c.merged) << c.name;
        EXPECT_EQ(passes.GroupCount(), c.groups) << c.name;
        EXPECT_EQ(passes.Complete(), c.complete) << c.name;
    }
}

// Only the master list is parsed here; the two replies stay raw text. The missing and fresh counts
// are not set, so the expected rows below have to follow from the lists and the flag alone.
SynchronisationState StateOf(const std::string& master, const std::string& information, const std::string& detected,
                             bool verified)
{
    SynchronisationState state;
    state.master = HidList::Parse(master);
    state.informationReply = information;
    state.detectedReply = detected;
    state.verified = verified;
    return state;
}

std::vector<std::array<std::string, 5>> CellsOf(const std::vector<ModuleRow>& rows)
{
    std::vector<std::array<std::string, 5>> cells;
    for (const ModuleRow& row : rows)
        cells.push_back(row.cells);
    return cells;
}

TEST(ModuleListModel, RegisteredRowsThenTheNewOnes)
{
    // Rows follow the master list, and the information reply decides their status: Vents1 is "OK"
    // although the detected reply lacks it. HIDs match regardless of case. Odd is in the
    // information but not in the master list, so it gets no row. Climate1 is detected too, but
    // being registered it is not repeated as new.
    const auto state = StateOf("00A10001 00A40001 00A70001",
                               "<Climate1 1.0 00A10001 6 3 1.00><Vents1 4.0 00a40001 4 5 1.04><Odd 4.0 00B00000 1 1 x>",
                               "<Climate1 1.0 00A10001 6 3 1.00><Wave1 7.0 00a70009 8 1 1.10>", false);
    // Registered rows show the HID in upper case, while a new row keeps the reply's own text, as
    // in 00a70009.
    const std::vector<std::array<std::string, 5>> expected = {
        {"Climate1", "1.0 (Osprey temperature/humidity)", "6/3", "00A10001", "OK"},
        {"Vents1", "4.0 (Finch climate/relays)", "4/5", "00A40001", "OK"},
        {"???", "", "", "00A70001", "Not Found !"},
        {"Wave1", "7.0 (Plover digital inputs)", "8/1", "00a70009", "New I/O"},
    };
    EXPECT_EQ(CellsOf(ModuleListModel::Rows(state)), expected);
    EXPECT_STREQ(ModuleListModel::Columns(false)[4].header, "Status");

    // The verified flag turns the fifth column from a status into the module's version, so cells
    // and header must be asked for with the same flag.
    const auto verified = StateOf("00A10001", "<Climate1 1.0 00A10001 6 3 1.00>", "<Climate1 1.0 00A10001 6 3 1.00>", true);
    const std::vector<std::array<std::string, 5>> versionRows = {
        {"Climate1", "1.0 (Osprey temperature/humidity)", "6/3", "00A10001", "1.00"}};
    EXPECT_EQ(CellsOf(ModuleListModel::Rows(verified)), versionRows);
    EXPECT_STREQ(ModuleListModel::Columns(true)[4].header, "Version");
    // A type without a known description is shown as its bare number, with no brackets after it.
    EXPECT_EQ(ModuleListModel::TypeText(9, 1), "9.1");
}

TEST(RowConfigurationString, TheRowsTextsInTheirPlaces)
{
    ModuleRow row;
    row.cells = {"Vents1", "4.0 (Finch climate/relays)", "4/5", "00A40001", "OK"};
    EXPECT_EQ(RowConfigurationString::Build("Propagation", "127.0.0.2", 2, row),
              "<Propagation><127.0.0.2><2><Vents1><4.0 (Finch climate/relays)><4/5><00A40001><OK>");
    // An overlong cell does not make the build fail. The whole string is cut to one character less
    // than BufferSize.
    row.cells[4] = std::string(2000, 'v');
    EXPECT_EQ(RowConfigurationString::Build("Propagation", "127.0.0.2", 2, row).size(),
              RowConfigurationString::BufferSize - 1);

    // The type is the number at the start of the cell, read up to the first character that is not
    // a digit, with leading blanks skipped. Text that does not start with a number gives 0.
    const std::pair<const char*, int> types[] = {{"4.2 (Finch)", 4}, {"", 0}, {"12", 12}, {"x.1", 0}, {" 7.0", 7}};
    for (const auto& [cell, type] : types)
        EXPECT_EQ(RowConfigurationString::TypeNumber(cell), type) << cell;
}

} // namespace
