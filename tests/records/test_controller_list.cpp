// The controller list: entries, adding and finding controllers, rebuilding from the application's
// list, and what a reused record keeps. No network involved.

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "core/records/fileexists.h"
#include "core/records/moorwarden.h"
#include "fakerecordhost.h"

using vireloom::Moorwarden;
using vireloom::test::FakeRecordHost;

namespace {

// The manager loads and saves its list through m_host, so a test prepares the list there and looks
// there for what was saved. The manager's own entries start out empty.
class ControllerList : public ::testing::Test {
protected:
    ControllerList() { m_manager.SetHost(&m_host); }

    Moorwarden m_manager;
    FakeRecordHost m_host;
};

// An empty address is the expected result for an entry without parentheses, where the whole text
// becomes the name.
struct EntryCase {
    const char* entry;
    const char* name;
    const char* address;
};

TEST(ControllerEntry, ParsesNameAndAddress)
{
    const EntryCase cases[] = {
        {"Greenhouse1 (192.168.0.20)", "Greenhouse1", "192.168.0.20"},
        {"  GH1   (10.0.0.5) x", "GH1", "10.0.0.5"},
        {"A (plant-3:9000)", "A", "plant-3:9000"},
        {"10.0.0.5", "10.0.0.5", ""},
    };
    for (const EntryCase& c : cases) {
        std::string name;
        // The preset shows that ParseEntry writes the address in all these rows, even when it has
        // to write an empty one.
        std::string address = "unchanged";
        Moorwarden::ParseEntry(c.entry, name, address);
        EXPECT_EQ(name, c.name) << c.entry;
        EXPECT_EQ(address, c.address) << c.entry;
    }
    std::string name = "x";
    std::string address = "kept";
    // Empty parentheses are the exception: the name is cleared, but the caller's address keeps its
    // old value.
    Moorwarden::ParseEntry("()", name, address);
    EXPECT_EQ(name, "");
    EXPECT_EQ(address, "kept");
}

TEST(ControllerEntry, EmptyNameIsWrittenBlankName)
{
    std::string entry;
    Moorwarden::FormatEntry(entry, "", "10.0.0.5");
    EXPECT_EQ(entry, "blank_name (10.0.0.5)");
    Moorwarden::FormatEntry(entry, "Greenhouse1", "192.168.0.20");
    EXPECT_EQ(entry, "Greenhouse1 (192.168.0.20)");
}

// ParseEntry would take a bare address for a name, yet the added controller has it as its address
// and an empty name. FindEntry must treat the text the same way, or the controller would be added
// twice.
TEST_F(ControllerList, BareAddressIsAddedAndFoundAgain)
{
    EXPECT_EQ(m_manager.AddController("10.0.0.5"), 1);
    ASSERT_EQ(m_manager.Count(), 1);
    EXPECT_EQ(m_manager.GetController(0).Name(), "");
    EXPECT_EQ(m_manager.GetController(0).AddressText(), "10.0.0.5");
    EXPECT_EQ(m_manager.FindEntry("10.0.0.5"), 0);
    // Already present: AddMissing adds nothing and counts nothing.
    EXPECT_EQ(m_manager.AddMissing({"10.0.0.5", "B (10.0.0.6)"}), 1);
    EXPECT_EQ(m_manager.Count(), 2);
}

TEST_F(ControllerList, EmptyNameAndBlankNameAreOneController)
{
    m_manager.AddController("10.0.0.5");
    EXPECT_EQ(m_manager.FindEntry("blank_name (10.0.0.5)"), 0);
    EXPECT_EQ(m_manager.FindEntry(m_manager.GetController(0).DisplayName()), 0);
    // Saving writes the placeholder into the list, so after loading it has become the controller's
    // actual name.
    m_manager.SaveToList(1);
    EXPECT_EQ(m_host.ControllerList(), std::vector<std::string>{"blank_name (10.0.0.5)"});
    EXPECT_EQ(m_manager.LoadFromList(1), 1);
    EXPECT_EQ(m_manager.GetController(0).Name(), "blank_name");
}

// Controllers are told apart by their address text, port included, although both have the same
// host. Names are compared with regard to case, so "a" does not find "A".
TEST_F(ControllerList, AddressTextsDifferingOnlyInPortAreTwoControllers)
{
    m_manager.AddController("A (1.2.3.4)");
    m_manager.AddController("A (1.2.3.4:8448)");
    ASSERT_EQ(m_manager.Count(), 2);
    EXPECT_EQ(m_manager.GetController(1).Host(), "1.2.3.4");
    EXPECT_EQ(m_manager.GetController(1).Port(), 8448);
    EXPECT_EQ(m_manager.FindController("A", "1.2.3.4:8448"), 1);
    EXPECT_EQ(m_manager.FindController("a", "1.2.3.4"), -1);
}

TEST_F(ControllerList, LoadFromListCountsEntriesNotControllers)
{
    std::vector<std::string> entries{"A (1.2.3.4)", "A (1.2.3.4)"};
    m_host.SetControllerList(entries);
    EXPECT_EQ(m_manager.LoadFromList(1), 2);
    EXPECT_EQ(m_manager.Count(), 1);

    entries.clear();
    for (int i = 0; i < 40; ++i)
        entries.push_back("C" + std::to_string(i) + " (127.0.0." + std::to_string(i + 2) + ")");
    m_host.SetControllerList(entries);
    EXPECT_EQ(m_manager.LoadFromList(1), 40);
    EXPECT_EQ(m_manager.Count(), 32);
    EXPECT_EQ(m_manager.GetController(31).Name(), "C31");
    EXPECT_EQ(m_manager.AddController("Late (127.0.0.99)"), 0);
    EXPECT_EQ(m_manager.AddController("C5 (127.0.0.7)"), 1); // present, even when full
}

// Clear sets the count to 0 and empties the address, but the record object stays reachable through
// GetController and keeps its one module. Callers that must not see such leftovers check
// IsValidIndex or use Snapshot, which gives nothing for an index past the count.
TEST_F(ControllerList, ClearEmptiesTheListButNotTheRecords)
{
    m_manager.AddController("A (1.2.3.4)");
    m_manager.GetController(0).ParseInformation("<Pump 3.1 1A2B 2 3 v1>");
    EXPECT_EQ(m_manager.Clear(), 0);
    EXPECT_EQ(m_manager.Count(), 0);
    EXPECT_EQ(m_manager.NextController(), -1);
    EXPECT_EQ(m_manager.GetController(0).AddressText(), "");
    EXPECT_EQ(m_manager.GetController(0).ModuleCount(), 1);
    EXPECT_EQ(m_manager.IsValidIndex(0), 0);
    EXPECT_FALSE(m_manager.Snapshot(0).has_value());
}

// What record 0 holds after its controller's entry is loaded again as another entry.
struct OccupantCase {
    // Becomes the end of the test's name, so it holds letters only.
    const char* label;
    const char* nextEntry;
    bool keeps;
};

class ReusedRecord : public ControllerList, public ::testing::WithParamInterface<OccupantCase> {};

TEST_P(ReusedRecord, KeepsTheLogStateOfItsOwnControllerOnly)
{
    m_manager.AddController("A (1.2.3.4)");
    // The reference stays in use after LoadFromList, because the list is rebuilt in the same
    // record objects.
    vireloom::Controller& record = m_manager.GetController(0);
    record.SetLoggedNames({"Temp"});
    record.SetLogVariableNames({"Temp"});
    vireloom::LogGeometry geometry;
    geometry.recordCount = 40;
    geometry.loggedCount = 1;
    record.SetLogGeometry(geometry);
    record.SetHistoryPosition(12);
    record.SetNewestRecordAddress(0x500);
    // Page 3 is stored after the invalidation, which would otherwise wipe it. Its zero bytes
    // differ from the 0xFF that an emptied page reads as, so one byte tells whether the page
    // survived.
    record.InvalidateLogPage(-1);
    std::array<uint8_t, 1024> page{};
    record.StoreLogPage(3, page.data());

    m_host.SetControllerList({GetParam().nextEntry});
    m_manager.LoadFromList(1);

    const bool keeps = GetParam().keeps;
    uint8_t byte = 0;
    // Address 3 * 1024 = 3072 is the first byte of page 3.
    ASSERT_TRUE(record.CopyLogBytes(3 * 1024, 1, &byte));
    EXPECT_EQ(byte, keeps ? 0x00 : 0xFF);
    EXPECT_EQ(record.LoggedNames().empty(), !keeps);
    EXPECT_EQ(record.LogColumnNames().empty(), !keeps);
    EXPECT_EQ(record.Geometry().recordCount, keeps ? 40 : 0);
    EXPECT_EQ(record.HistoryPosition(), keeps ? 12 : 0);
    EXPECT_EQ(record.NewestRecordAddress(), keeps ? 0x500 : -1);
    // Zero is expected in all cases, whether or not the record keeps its log state.
    EXPECT_EQ(record.AlarmState(), 0);
}

// Name and full address text must both match for the state to be kept; a change in the port alone
// is enough to lose it.
INSTANTIATE_TEST_SUITE_P(Rebuild, ReusedRecord,
                         ::testing::Values(OccupantCase{"SameController", "A (1.2.3.4)", true},
                                           OccupantCase{"AnotherAddress", "B (1.2.3.5)", false},
                                           OccupantCase{"AnotherNameSameAddress", "B (1.2.3.4)", false},
                                           OccupantCase{"AnotherPort", "A (1.2.3.4:8449)", false}),
                         [](const auto& row) { return std::string(row.param.label); });

TEST_F(ControllerList, PollWithoutControllersReachesNobody)
{
    EXPECT_EQ(m_manager.Poll(vireloom::RefreshPoll), 0);
    EXPECT_EQ(m_manager.NextController(), -1);
}

// Pump appears twice in A and is reported once. Fan appears in A and in B, which is allowed, as
// names need to differ only within one controller.
TEST_F(ControllerList, ModuleNamesAreComparedWithinEachController)
{
    m_manager.AddController("A (1.2.3.4)");
    m_manager.AddController("B (1.2.3.5)");
    m_manager.GetController(0).ParseInformation("<Pump 1.0 1 4 3 v1><Pump 1.0 2 4 3 v1><Fan 1.0 3 4 3 v1>");
    m_manager.GetController(1).ParseInformation("<Fan 1.0 4 4 3 v1>");
    std::string text;
    EXPECT_EQ(m_manager.CheckModuleNames(text), 1);
    EXPECT_EQ(text, "Multiple modules with the name \"Pump\" were found.\r\n");
}

TEST(FileExists, NeedsAReadableFile)
{
    EXPECT_EQ(vireloom::FileExists(""), 0);
    EXPECT_EQ(vireloom::FileExists("/nonexistent/VireloomEvents.log"), 0);
    // This file exists on Linux for the running process, although its reported size is 0.
    EXPECT_EQ(vireloom::FileExists("/proc/self/status"), 1);
}

} // namespace
