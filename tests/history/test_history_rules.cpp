// The history window's rules without a widget: the tab row's kinds and indexes, the list's rows,
// the step buttons' paging, and the export's file format, written record by record.

#include <gtest/gtest.h>

#include "core/history/historylistrows.h"
#include "core/history/historypaging.h"
#include "core/history/historytabs.h"
#include "core/history/logexportwriter.h"

#include <QBuffer>
#include <QFile>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace vireloom;

namespace {

using Step = HistoryPaging::Step;
using Kind = HistoryTabs::Kind;

// Refuses every write after the first `room` bytes, as a full disk does.
class FullDisk : public QIODevice {
public:
    explicit FullDisk(qint64 room) : m_room(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 length) override
    {
        // A write is taken whole or refused whole. A refusal leaves the room as it was, so a
        // shorter write could still fit.
        if (length > m_room)
            return -1;
        m_room -= length;
        return length;
    }

private:
    qint64 m_room;
};

LogRecord Record(int year, int month, int day, int hour, int minute, std::vector<int> values)
{
    return LogRecord{year, month, day, hour, minute, std::move(values)};
}

// A controller record's walk over a log: records from..to as the reader gives them, up to the first
// it cannot read (readable false) or the first the taker declines.
LogExportWriter::RecordWalk Walk(std::function<bool(int index, LogRecord& record)> read, std::vector<int>* asked = nullptr)
{
    return [read, asked](int from, int to, const std::function<bool(const LogRecord&)>& take) {
        // Replaced on each call, so it shows the last range asked for and keeps its old content if
        // the walk is not called at all.
        if (asked)
            asked->assign({from, to});
        int handed = 0;
        // Indexes fall because 0 is the newest record: from is the oldest one wanted, and to is
        // included. A from below to hands over nothing.
        for (int index = from; index >= to; --index, ++handed) {
            LogRecord record;
            // An unreadable record is not offered to take, and the break skips ++handed, so
            // neither it nor a declined record is counted.
            if (!read(index, record) || !take(record))
                break;
        }
        return handed;
    };
}

} // namespace

TEST(HistoryTabs, GraphTabsFollowTheControllersWhateverTheirCount)
{
    HistoryTabs tabs;
    // Controller tabs come first, here 0 and 1, and graph tabs follow, so the first graph added
    // gets tab 2 and tab 3 is graph slot 3 - 2 = 1.
    tabs.Rebuild(2, 0);
    EXPECT_EQ(tabs.AddGraph(), 2);
    EXPECT_EQ(tabs.AddGraph(), 3);
    EXPECT_EQ(tabs.AddGraph(), 4);
    EXPECT_EQ(tabs.ControllerOf(1), 1);
    EXPECT_EQ(tabs.GraphOf(1), -1);
    EXPECT_EQ(tabs.GraphOf(3), 1);
    EXPECT_EQ(tabs.ControllerOf(3), -1);

    // A third controller: every graph moves one tab on and still names its own slot.
    tabs.Rebuild(3, tabs.GraphCount());
    // Three controllers and three graphs; slot 0 has moved from tab 2 to tab 3.
    EXPECT_EQ(tabs.Count(), 6);
    EXPECT_EQ(tabs.ControllerOf(2), 2);
    EXPECT_EQ(tabs.GraphOf(3), 0);
    EXPECT_EQ(tabs.GraphOf(5), 2);

    // Down to one controller: no tab points at a controller that is gone or past the last graph.
    tabs.Rebuild(1, tabs.GraphCount());
    // One controller and three graphs fill tabs 0 to 3, so tab 1, a controller until now, is graph
    // slot 0.
    EXPECT_EQ(tabs.ControllerOf(1), -1);
    EXPECT_EQ(tabs.GraphOf(1), 0);
    EXPECT_EQ(tabs.GraphOf(3), 2);
    for (int outside : {-1, 4, 40}) {
        EXPECT_EQ(tabs.ControllerOf(outside), -1) << outside;
        EXPECT_EQ(tabs.GraphOf(outside), -1) << outside;
    }
}

TEST(HistoryTabs, RemovingTheMiddleGraphKeepsTheOthersReachable)
{
    HistoryTabs tabs;
    tabs.Rebuild(2, 3);
    // Slot 1 stands on tab 2 + 1 = 3, the value returned; the graph after it then moves down one
    // slot and one tab.
    EXPECT_EQ(tabs.RemoveGraph(1), 3);
    EXPECT_EQ(tabs.Count(), 4);
    EXPECT_EQ(tabs.GraphOf(2), 0);
    EXPECT_EQ(tabs.GraphOf(3), 1); // the third graph, now in slot 1
    EXPECT_EQ(tabs.TabOf(Kind::Graph, 1), 3);
    EXPECT_EQ(tabs.TabOf(Kind::Graph, 2), -1);
    EXPECT_EQ(tabs.RemoveGraph(5), -1);
    EXPECT_EQ(tabs.TabOf(Kind::Controller, 1), 1);
}

TEST(HistoryListRows, RowsRunByModuleWithOneSeparatorBetweenRuns)
{
    // Kinds as the records flag them: 4 input, 8 output; "Both" is an input on one module, an output on another.
    const std::map<std::string, HistoryListRows::Carrier> modules = {
        {"AirTemp", {0, "Climate1", 4 | 1}}, {"AirRh", {0, "Climate1", 4}}, {"Fan1", {0, "Climate1", 8}},
        {"Soil1", {1, "Soil1", 4}},          {"Both", {1, "Soil1", 4 | 8}}, {"Vent", {2, "Vents1", 8}},
    };
    // A name that no module carries gets a default Carrier, as "Orphan" does, and the rows are
    // expected to leave it out.
    const auto find = [&](const std::string& name) {
        const auto found = modules.find(name);
        return found == modules.end() ? HistoryListRows::Carrier{} : found->second;
    };
    const std::vector<std::string> names = {"AirTemp", "Orphan", "AirRh", "", "Fan1", "Soil1", "Both", "Vent", "Beyond"};
    HistoryListRows rows;
    rows.Build(names, 8, find); // "Beyond" lies past the record's values

    struct Expected {
        const char* module;
        const char* type;
        const char* variable;
        int logged;
    };
    // "Orphan" (1) and the empty name (3) give no row but still use up an index, so AirRh keeps 2
    // and Fan1 keeps 4. The module's name stands in the first row of its run alone, a separator
    // carries -1, and "Both" shows as input though flagged as both. Six variables and two
    // separators make eight rows.
    const std::vector<Expected> expected = {
        {"Climate1", "input", "AirTemp", 0}, {"", "input", "AirRh", 2}, {"", "output", "Fan1", 4},
        {"", "", "", -1},                    {"Soil1", "input", "Soil1", 5}, {"", "input", "Both", 6},
        {"", "", "", -1},                    {"Vents1", "output", "Vent", 7},
    };
    // ASSERT ends the test on a wrong count, since the loop indexes Rows() by the size of
    // expected.
    ASSERT_EQ(rows.Rows().size(), expected.size());
    for (size_t r = 0; r < expected.size(); ++r) {
        const HistoryListRow& row = rows.Rows()[r];
        EXPECT_EQ(row.module, expected[r].module) << r;
        EXPECT_EQ(row.type, expected[r].type) << r;
        EXPECT_EQ(row.variable, expected[r].variable) << r;
        EXPECT_EQ(row.logged, expected[r].logged) << r;
    }
    EXPECT_EQ(rows.RowOf(0), 0);
    EXPECT_EQ(rows.RowOf(1), -1); // carried by no module
    EXPECT_EQ(rows.RowOf(3), -1); // an empty name
    // Value 7 lands in row 7 because the two names left out before it are made up for by two
    // separators.
    EXPECT_EQ(rows.RowOf(7), 7);
    EXPECT_EQ(rows.RowOf(8), -1);
    EXPECT_EQ(rows.RowOf(-1), -1);
}

TEST(HistoryListRows, AHostileValueCountNeverReachesPastTheTable)
{
    // Both the 400 names and the count passed to Build exceed the limit. With one module there is
    // no separator, so a row's number equals its value's index and the last one is 255.
    const std::vector<std::string> names(400, "T");
    HistoryListRows rows;
    rows.Build(names, 100000, [](const std::string&) { return HistoryListRows::Carrier{0, "M", 4}; });
    EXPECT_EQ(rows.Rows().size(), static_cast<size_t>(HistoryListRows::kMaxLogged));
    EXPECT_EQ(rows.RowOf(255), 255);
    EXPECT_EQ(rows.RowOf(256), -1);
    // A negative count builds no rows, and those of the earlier Build are gone: rows are replaced,
    // not added to.
    rows.Build(names, -5, [](const std::string&) { return HistoryListRows::Carrier{0, "M", 4}; });
    EXPECT_TRUE(rows.Rows().empty());
}

TEST(HistoryPaging, ButtonsEnableByRecordCountAndPosition)
{
    struct Case {
        int records;
        int position;
        bool older, newer, pageOlder, pageNewer, oldest, newest;
    };
    // Four records show at once, so the oldest position is records - 4: 8 for 12 records, 96 for
    // 100. From 4 of 12 a page older still fits (4 + 4 = 8); from 5 it would reach 9, so PageOlder
    // is off while Older stays on. With four records or fewer nothing can move.
    const std::vector<Case> cases = {
        {0, 0, false, false, false, false, false, false},  {3, 0, false, false, false, false, false, false},
        {4, 0, false, false, false, false, false, false},  {12, 0, true, false, true, false, true, false},
        {12, 4, true, true, true, true, true, true},       {12, 5, true, true, false, true, true, true},
        {100, 96, false, true, false, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "N=" << c.records << " p=" << c.position);
        EXPECT_EQ(HistoryPaging::Enabled(Step::Older, c.records, c.position), c.older);
        EXPECT_EQ(HistoryPaging::Enabled(Step::Newer, c.records, c.position), c.newer);
        EXPECT_EQ(HistoryPaging::Enabled(Step::PageOlder, c.records, c.position), c.pageOlder);
        EXPECT_EQ(HistoryPaging::Enabled(Step::PageNewer, c.records, c.position), c.pageNewer);
        EXPECT_EQ(HistoryPaging::Enabled(Step::Oldest, c.records, c.position), c.oldest);
        EXPECT_EQ(HistoryPaging::Enabled(Step::Newest, c.records, c.position), c.newest);
    }
}

TEST(HistoryPaging, StepsMoveThePositionWithinTheLog)
{
    struct Case {
        Step step;
        int records;
        int position;
        bool shift;
        int after;
    };
    // A page is 4 positions, or 16 with shift: 20 - 16 = 4. A page step that does not fit is not
    // shortened: 10 - 16 is below 0, so the position stays at 10, while without shift it becomes
    // 6. Single steps stop at 0 and at records - 4, and Oldest with 2 records gives 0, not -2.
    const std::vector<Case> cases = {
        {Step::PageOlder, 12, 0, true, 0},  // 0 <= 12 - 4 - 16 is false
        {Step::PageOlder, 12, 0, false, 4}, {Step::PageNewer, 40, 20, true, 4},
        {Step::PageNewer, 40, 10, true, 10}, {Step::PageNewer, 40, 10, false, 6},
        {Step::Older, 12, 7, false, 8},     {Step::Older, 12, 8, false, 8},
        {Step::Newer, 12, 0, false, 0},     {Step::Newer, 12, 3, false, 2},
        {Step::Oldest, 12, 0, false, 8},    {Step::Oldest, 2, 0, false, 0},
        {Step::Newest, 12, 8, false, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(HistoryPaging::Apply(c.step, c.records, c.position, c.shift), c.after)
            << static_cast<int>(c.step) << " N=" << c.records << " p=" << c.position << " shift=" << c.shift;
}

TEST(LogExport, TheFileMatchesTheGoldenExample)
{
    // Index 0 is the newest record, 10:05. The walk starts at index 1, so the 10:00 line is
    // written first.
    const std::map<int, LogRecord> log = {{0, Record(24, 3, 15, 10, 5, {216, 480, 0})},
                                          {1, Record(24, 3, 15, 10, 0, {215, -32768, 1})}};
    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    LogExportWriter writer(file);
    ASSERT_TRUE(writer.WriteHeading("GH1", "127.0.0.5", {"A", "B", "C"}));
    EXPECT_EQ(writer.WriteRecords(2, Walk([&](int index, LogRecord& record) {
        record = log.at(index);
        return true;
    })), 2);
    EXPECT_FALSE(writer.WriteFailed());

    QFile golden(QStringLiteral(VIRELOOM_HISTORY_TEST_DATA "/export-golden.txt"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly));
    // Compared byte for byte, and neither side is opened in text mode, so the golden file has to
    // keep its \r\n line ends.
    EXPECT_EQ(file.data(), golden.readAll());
}

TEST(LogExport, LinesKeepTheirShapeForAnyNameOrValue)
{
    struct Case {
        const char* why;
        QByteArray line;
        QByteArray expected;
    };
    // The Latin-1 literal is split after \xe4 because a hex escape takes in the hex digits that
    // follow, and the "c" of "chshaus" is one. Record takes the year first but the line prints
    // month/day/year: (0, 1, 2, 3, 4) becomes 01/02/00 03:04. A tab stands before each value and
    // after each heading column.
    const std::vector<Case> cases = {
        {"a name holding format markers goes out as it stands",
         LogExportWriter::ControllerLine("GH%1 %s", "10.0.0.9:9000"),
         "Data log from controller : GH%1 %s (10.0.0.9:9000)\r\n"},
        {"Latin-1 bytes are kept", LogExportWriter::ControllerLine("Gew\xe4" "chshaus", "127.0.0.2"),
         "Data log from controller : Gew\xe4" "chshaus (127.0.0.2)\r\n"},
        {"no names: the time stamp column alone", LogExportWriter::NamesLine({}), "Time stamp\t\r\n"},
        {"the heading has one column per name", LogExportWriter::NamesLine({"T1", "", "RH"}), "Time stamp\tT1\t\tRH\t\r\n"},
        {"extreme values", LogExportWriter::RecordLine(Record(0, 1, 2, 3, 4, {-32768, 32767, 0})),
         "01/02/00 03:04\t-32768\t32767\t0\r\n"},
        {"no values: no tab", LogExportWriter::RecordLine(Record(99, 12, 31, 23, 59, {})), "12/31/99 23:59\r\n"},
        {"a stored year past 99 and any int keep their digits",
         LogExportWriter::RecordLine(Record(255, 7, 9, 0, 0, {INT32_MIN, -7})), "07/09/255 00:00\t-2147483648\t-7\r\n"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.line, c.expected) << c.why;

    LogRecord wide = Record(24, 1, 1, 0, 0, std::vector<int>(300, 7));
    // One tab goes before each value, so 256 tabs mean that 256 of the 300 values are written.
    EXPECT_EQ(LogExportWriter::RecordLine(wide).count('\t'), 256);
}

TEST(LogExport, TheFileHoldsWhatTheWalkHandedUpToItsStop)
{
    QBuffer file;
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    LogExportWriter writer(file);
    std::vector<int> asked;
    // Records 9 (the oldest) down to 4 read; record 3 lies on a page that never answers.
    const int written = writer.WriteRecords(10, Walk([](int index, LogRecord& record) {
        record = Record(24, 1, 1, 0, index, {index});
        // The record is filled in for index 3 as well; the false alone must keep it out of the
        // file.
        return index != 3;
    }, &asked));
    EXPECT_EQ(written, 6);
    EXPECT_EQ(asked, (std::vector<int>{9, 0}));
    EXPECT_EQ(file.data().count('\n'), 6);
    EXPECT_TRUE(file.data().startsWith("01/01/24 00:09\t9\r\n"));
    EXPECT_TRUE(file.data().endsWith("01/01/24 00:04\t4\r\n"));
    // A record that cannot be read is not a write failure. A caller sees the gap by comparing the
    // returned 6 with the 10 records it asked for.
    EXPECT_FALSE(writer.WriteFailed());
    EXPECT_EQ(writer.WriteRecords(0, Walk([](int, LogRecord&) { return true; }, &asked)), 0);
    EXPECT_EQ(asked, (std::vector<int>{9, 0})) << "an empty log asks the walk for nothing";
}

TEST(LogExport, AFullDiskEndsTheWalkAndIsReported)
{
    FullDisk disk(80);
    LogExportWriter writer(disk);
    ASSERT_TRUE(writer.WriteHeading("GH1", "127.0.0.2", {"T"}));
    int reads = 0;
    const int count = 20000;
    const int written = writer.WriteRecords(count, Walk([&](int index, LogRecord& record) {
        ++reads;
        record = Record(24, 1, 1, 0, 0, {index});
        return true;
    }));
    EXPECT_TRUE(writer.WriteFailed());
    EXPECT_EQ(written, 0) << "no record counts as saved once the file refused its lines";
    // The check allows some reads past the refusal, as when lines are gathered before they are
    // written, but not a walk through all 20000.
    EXPECT_LT(reads, count) << "the walk ends once the file refuses";
    EXPECT_FALSE(writer.WriteHeading("GH1", "127.0.0.2", {"T"}));
}
