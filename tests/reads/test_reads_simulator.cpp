/*
 * Runs the record reads end to end: a Controller record held by the manager sends its requests to
 * a simulated controller, and what it returns is compared with what was put into the simulated
 * memory. The fixture starts the network, registers the controller under its address and keeps a
 * running record number, from which date and values can be computed again. The number of logged
 * values and the log geometry are set before records are appended, and RequestLogInfo comes before
 * records are read by index. The request log shows how many pages were really fetched, which is
 * how page caching and retries are tested.
 */
#include <gtest/gtest.h>

#include "qtapplicationenvironment.h"

#include "core/protocol/usernotices.h"
#include "core/reads/recordreads.h"
#include "core/records/controller.h"
#include "core/records/moorwarden.h"
#include "network.h"

#include <QCoreApplication>

#include <array>
#include <cstdlib>
#include <string>
#include <vector>

using vireloom::Controller;
using vireloom::Moorwarden;
using vireloom::RecordReads;
using vireloom::sim::ControllerState;
using vireloom::sim::LogMemory;

namespace {

// The reads run on the user-interface thread; their waits keep its event loop turning.
const auto* const kApplication = ::testing::AddGlobalTestEnvironment(new vireloom::test::QtApplicationEnvironment);

// Keeps the event lines alone; message boxes and beeps are dropped.
class EventLines : public vireloom::UserNoticeSink {
public:
    void showMessageBox(const vireloom::UserNotice&) override {}
    void beep() override {}
    void logEvent(const QString& text) override { lines.push_back(text.toStdString()); }
    std::vector<std::string> lines;
};

// Stands in for the history window: the log reader posts its progress to OnLogProgress.
class ProgressWindow : public QObject {
    Q_OBJECT
public:
    // Q_INVOKABLE makes the method callable by name through the meta-object, which is why the
    // class needs Q_OBJECT and the moc include at the end.
    Q_INVOKABLE void OnLogProgress(const QString& text) { texts.push_back(text.toStdString()); }
    std::vector<std::string> texts;
};

// One simulated controller, GH1, and the network manager's record of it.
class SimulatedController : public ::testing::Test {
protected:
    // The entry given to AddController holds the address of the running simulator, so the network
    // is started first. A failed start ends the test here.
    void SetUp() override
    {
        vireloom::sim::ControllerDescription gh1;
        gh1.name = "GH1";
        gh1.hid = 0x1A2B3C4D;
        // Five parameters for the parameter requests and the peek.
        gh1.programSource = "var p0, p1, p2, p3, p4;";
        description.controllers = {gh1};
        network = std::make_unique<vireloom::sim::Network>(description);
        std::string error;
        ASSERT_TRUE(network->start(error)) << error;
        manager.SetReads(&reads);
        ASSERT_EQ(manager.AddController("GH1 (" + network->controllerAddress(0) + ")"), 1);
    }

    Controller& record() { return manager.GetController(0); }

    // decltype(auto) hands back just what the function returns, so the same helper serves changes
    // that return nothing and queries such as the record count.
    template <typename Function>
    decltype(auto) onController(Function&& function)
    {
        return network->withController(0, std::forward<Function>(function));
    }

    // Record k of the controller: its date and values tell k back.
    static LogMemory::Stamp stampOf(int k) { return {2024, 1 + k % 12, 1 + k % 28, k % 24, k % 60}; }
    // Neighbouring records differ by 3 in each column, so reading one record too far is noticed.
    // The largest k used here is 7199, giving 21597 - 15000 = 6597 for the first value, well
    // inside 16 bits.
    static std::vector<int16_t> valuesOf(int k, int count)
    {
        std::vector<int16_t> values;
        for (int v = 0; v < count; ++v)
            values.push_back(static_cast<int16_t>(k * 3 + v - 15000));
        return values;
    }

    // written carries on from call to call and is the number of the next record. The record takes
    // its value count from loggedCount, which therefore has to be set before.
    void logRecords(int count)
    {
        onController([&](ControllerState& s) {
            for (int i = 0; i < count; ++i, ++written)
                s.memory.append(stampOf(written), valuesOf(written, s.loggedCount));
        });
    }

    // Counts from the start of the test, since the log is not cleared in between. Later checks
    // therefore compare running totals, such as 2 + 2.
    int pageRequests() const
    {
        int count = 0;
        for (const auto& text : network->requestLog().texts(0))
            count += text.rfind("<5 ", 0) == 0 ? 1 : 0;
        return count;
    }

    // Every record the record reads is the one the controller wrote, newest first.
    void expectTheControllersRecords()
    {
        ASSERT_EQ(record().RequestLogInfo(), 1);
        // The lambda limits the read lock to fetching the count, so it is released before the
        // ReadLogRecord calls below.
        const int count = [&] {
            const auto lock = manager.ReadLock();
            return record().Geometry().recordCount;
        }();
        const int expected = onController([](ControllerState& s) { return s.memory.recordCount(s.loggedCount); });
        ASSERT_EQ(count, expected);
        for (int i = 0; i < count; ++i) {
            // Index 0 is the newest record: with 400 written, index 0 is record 399 and index 218
            // is record 181.
            const int k = written - 1 - i;
            int year = 0, month = 0, day = 0, hour = 0, minute = 0;
            std::vector<int> values;
            ASSERT_EQ(record().ReadLogRecord(i, year, month, day, hour, minute, values), 0) << "record " << i;
            const auto stamp = stampOf(k);
            // The year comes back without its century, so 2024 is expected as 24.
            EXPECT_EQ((std::array{year, month, day, hour, minute}),
                      (std::array{24, stamp.month, stamp.day, stamp.hour, stamp.minute}))
                << "record " << i;
            const auto logged = valuesOf(k, static_cast<int>(values.size()));
            EXPECT_EQ(values, std::vector<int>(logged.begin(), logged.end())) << "record " << i;
        }
    }

    vireloom::sim::NetworkDescription description;
    std::unique_ptr<vireloom::sim::Network> network;
    // Declared before manager, which is given its address: members are destroyed in reverse order,
    // so the reads outlive the manager.
    RecordReads reads;
    Moorwarden manager;
    int written = 0;
};

} // namespace

// With two values a record takes 9 bytes, so the 1976 bytes from 1024 to 3000 hold 219 whole
// records and 400 wrap the log. The area touches pages 1 and 2, hence two requests for the first
// full read even though each page serves many records.
TEST_F(SimulatedController, WrappedAdvancingLogWithARaggedEnd)
{
    onController([](ControllerState& s) {
        s.loggedCount = 2;
        s.memory.setGeometry(1024, 3000); // log end inside page 2
    });
    logRecords(400); // wrapped, several times over
    expectTheControllersRecords();
    EXPECT_EQ(pageRequests(), 2);

    logRecords(25); // 225 bytes written since: the pages they touch are asked again, no others
    expectTheControllersRecords();
    EXPECT_LE(pageRequests(), 2 + 2);

    logRecords(1);
    expectTheControllersRecords();
}

TEST_F(SimulatedController, PageFetchesArePostedToTheProgressWindow)
{
    onController([](ControllerState& s) { s.loggedCount = 1; });
    logRecords(200); // pages 1 and 2
    ProgressWindow window;
    record().SetProgressWindow(&window);
    expectTheControllersRecords();
    // The progress calls are posted, so they wait in the queue until events are processed. Page 2
    // comes first because reading starts at the newest record.
    QCoreApplication::processEvents();
    EXPECT_EQ(window.texts, (std::vector<std::string>{"Retrieving EEPROM page 2", "Retrieving EEPROM page 1"}));
    // The window is a local object, so the record must let go of it before the test ends.
    record().SetProgressWindow(nullptr);
}

TEST_F(SimulatedController, LogResetIsReadAfresh)
{
    onController([](ControllerState& s) { s.loggedCount = 1; });
    logRecords(500);
    expectTheControllersRecords();
    onController([](ControllerState& s) { s.memory.reset(false); }); // old bytes stay in the memory
    // Jumping to record 7000 makes the new values start at 6000, while the old ones lay between
    // -15000 and -13503. A page kept from before the reset would therefore give wrong values.
    written = 7000;
    logRecords(200);
    expectTheControllersRecords();
}

// The area has 1536 bytes, room for 170 records of 9 bytes with 6 left over. Series and times run
// from newest to oldest, so the last of the 170 entries is record 300 - 170 = 130. The variable
// "rh" is the second name and selects the second value of a record.
TEST_F(SimulatedController, SeriesAndTimesOfEveryRecord)
{
    onController([](ControllerState& s) {
        s.loggedCount = 2;
        s.memory.setGeometry(1024, 2048 + 512);
    });
    logRecords(300);
    ASSERT_EQ(record().RequestLogInfo(), 1);
    record().SetLogVariableNames({"t1", "rh"});
    std::vector<int32_t> series(32768);
    int count = 0;
    ASSERT_EQ(record().GetLogSeries("rh", series, count), 1);
    const int expected = (2048 + 512 - 1024) / 9;
    ASSERT_EQ(count, expected);
    EXPECT_EQ(series[0], valuesOf(written - 1, 2)[1]);
    EXPECT_EQ(series[static_cast<size_t>(count - 1)], valuesOf(written - count, 2)[1]);

    // The expected time is built with timegm, which takes the date as UTC, so the process time
    // zone is set to match; tzset makes the change take effect.
    setenv("TZ", "UTC", 1);
    tzset();
    std::vector<int64_t> times(32768);
    EXPECT_EQ(record().GetLogTimes(times), expected);
    const auto newest = stampOf(written - 1);
    std::tm date{};
    // std::tm counts years from 1900 and months from 0. The newest record is 299, so its stamp is
    // 20 December 2024, 11:59.
    date.tm_year = 124;
    date.tm_mon = newest.month - 1;
    date.tm_mday = newest.day;
    date.tm_hour = newest.hour;
    date.tm_min = newest.minute;
    EXPECT_EQ(times[0], static_cast<int64_t>(timegm(&date)));
}

// One page reply is replaced by zeros, whose month 0 is no valid date, and the second fetch brings
// the real page: two requests and a good record. Then month 13 is stored in the controller itself,
// so fetching again cannot help, and the read fails after two more requests.
TEST_F(SimulatedController, DamagedPageIsFetchedOnceMoreAndABadDateTwiceFails)
{
    onController([](ControllerState& s) { s.loggedCount = 1; });
    logRecords(3);
    ASSERT_EQ(record().RequestLogInfo(), 1);
    vireloom::sim::Faults damaged;
    damaged.command = 5;
    damaged.replace = 1;
    damaged.replacement = std::string(1024, '\0'); // month 0: a damaged page
    network->setFaults(0, damaged);
    int y, mo, d, h, mi;
    std::vector<int> values;
    EXPECT_EQ(record().ReadLogRecord(0, y, mo, d, h, mi, values), 0);
    EXPECT_EQ(mi, stampOf(2).minute);
    EXPECT_EQ(pageRequests(), 2);

    onController([](ControllerState& s) {
        s.memory.reset(false);
        s.memory.append({2024, 13, 1, 0, 0}, std::vector<int16_t>{1});
    });
    ASSERT_EQ(record().RequestLogInfo(), 1);
    EXPECT_EQ(record().ReadLogRecord(0, y, mo, d, h, mi, values), -1);
    EXPECT_EQ(pageRequests(), 2 + 2);
}

// With the page replies dropped for good, the page is asked for three times before the read
// returns -1 and writes one event line.
TEST_F(SimulatedController, SilentPageFailsTheReadWithAnEventLine)
{
    EventLines events;
    vireloom::UserNotices::setSink(&events);
    onController([](ControllerState& s) { s.loggedCount = 1; });
    logRecords(3);
    ASSERT_EQ(record().RequestLogInfo(), 1);
    vireloom::sim::Faults silent;
    silent.command = 5;
    silent.drop = vireloom::sim::Faults::kAlways;
    network->setFaults(0, silent);
    int y, mo, d, h, mi;
    std::vector<int> values;
    EXPECT_EQ(record().ReadLogRecord(0, y, mo, d, h, mi, values), -1);
    EXPECT_EQ(pageRequests(), 3);
    EXPECT_EQ(events.lines, std::vector<std::string>{"Cannot get log record (nSize<K)."});
    vireloom::UserNotices::setSink(nullptr);
}

TEST_F(SimulatedController, ParametersPeekIdentityAndProgram)
{
    Controller& gh1 = record();
    EXPECT_EQ(gh1.WriteNumbers(3, 300), 1);
    int value = 0;
    EXPECT_EQ(gh1.ReadNumber(3, value), 1);
    EXPECT_EQ(value, 300);
    EXPECT_EQ(gh1.WriteNumbers(4, -1), 1);
    EXPECT_EQ(gh1.ReadNumber(4, value), 1);
    EXPECT_EQ(value, -1);
    const auto texts = network->requestLog().texts(0);
    EXPECT_EQ(texts.front(), "<46 3 44 1>");

    onController([](ControllerState& s) { s.peekNotReadyAfterChange = 2; });
    gh1.WriteNumbers(3, 301);
    std::string peek;
    EXPECT_EQ(gh1.PeekExecution(peek, nullptr), 1);
    EXPECT_NE(peek.find("parameters:"), std::string::npos) << peek;

    std::string name, version;
    uint32_t hid = 0;
    EXPECT_GE(gh1.RequestIdentity(name, hid, version, false), 1);
    EXPECT_EQ(name, "GH1");
    EXPECT_EQ(hid, 0x1A2B3C4Du);
    onController([](ControllerState& s) { s.name = "GH7"; });
    // With true as the last argument, the record itself takes over the name just read.
    EXPECT_GE(gh1.RequestIdentity(name, hid, version, true), 1);
    EXPECT_EQ(gh1.Name(), "GH7");

    onController([](ControllerState& s) {
        s.programFlags = 1;
        s.programPages = 2;
        // The XOR pattern makes the byte value depend on its position: byte 7 is 7 ^ 0x5A = 0x5D.
        // Two pages fill 512 bytes, so the image must be zero from index 512 on.
        for (int i = 0; i < 256; ++i)
            s.code[1][static_cast<size_t>(i)] = static_cast<uint8_t>(i ^ 0x5A);
        s.programNames.clear();
        // Seventy names are more than the 64 of one block, so the reader has to fetch a second
        // block to reach p69.
        for (int i = 0; i < 70; ++i)
            s.programNames.push_back("p" + std::to_string(i));
    });
    std::array<uint8_t, 4096> image;
    int flags = 0;
    std::vector<std::string> names;
    std::string error;
    ASSERT_EQ(gh1.ReadProgram(image, flags, names, error), 1) << error;
    EXPECT_EQ(flags & 1, 1);
    EXPECT_EQ(image[256 + 7], 7 ^ 0x5A);
    EXPECT_EQ(image[512], 0);
    ASSERT_EQ(names.size(), 70u);
    EXPECT_EQ(names[69], "p69");
}

#include "test_reads_simulator.moc"
