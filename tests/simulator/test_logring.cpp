// The log ring: records accrue at the logging interval, wrap byte-wise and read back as pages.
#include "fixturenetwork.h"
#include "logmemory.h"

#include <gtest/gtest.h>

#include <tuple>

using namespace vireloom::sim;
using namespace std::string_literals;
using namespace std::chrono_literals;

namespace {

// Checks the log ring on two levels. The LogMemoryTest cases append records straight to a
// LogMemory and look at single bytes, addresses and the wrapped flag; the others go through a
// simulated network, move its clock and read the result back with requests. A record is five date
// bytes plus two per variable, so the usual two variables take 9 bytes, and the expected addresses
// follow from that. Page 0 holds the settings, which is why the area starts at 0x400, the first
// byte of page 1.
constexpr int kStart = 0x400;

// Addresses simply count up from first, so a record that wraps over the end of the ring has to be
// fetched in two calls, one for each part.
std::vector<uint8_t> bytesAt(const LogMemory &memory, int first, int count)
{
    std::vector<uint8_t> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(memory.at(first + i));
    return bytes;
}

TEST(LogMemoryTest, RecordIsDateThenValuesHighByteFirst)
{
    LogMemory memory;
    // One positive and one negative value show byte order and sign: 300 is 0x012C and -2 is
    // 0xFFFE. The year is stored as 6 for 2006.
    const int16_t values[] = {300, -2};
    memory.append({2006, 4, 2, 14, 5}, values);
    EXPECT_EQ(bytesAt(memory, kStart, 9), (std::vector<uint8_t>{6, 4, 2, 14, 5, 0x01, 0x2C, 0xFF, 0xFE}));
    EXPECT_EQ(memory.writeAddress(), kStart + 9);
    // The byte at the write address is still erased, so the record was exactly 5 + 2 * 2 = 9 bytes
    // long.
    EXPECT_EQ(memory.at(kStart + 9), 0xFF);
    EXPECT_EQ(memory.recordCount(2), 1);
}

TEST(LogMemoryTest, RingWrapsByteWiseAndCountsAsThePcDoes)
{
    LogMemory memory;
    // 20 bytes are deliberately no multiple of 9: two records use 18, and the third has to be
    // split.
    memory.setGeometry(kStart, kStart + 20);
    const int16_t values[] = {0x0102, 0x0304};
    memory.append({2006, 1, 1, 0, 0}, values);
    memory.append({2006, 1, 1, 0, 5}, values);
    EXPECT_FALSE(memory.wrapped());
    EXPECT_EQ(memory.recordCount(2), 2);
    // The third record of 9 bytes has 2 bytes before the end and 7 from the start.
    memory.append({2006, 1, 1, 0, 10}, values);
    EXPECT_TRUE(memory.wrapped());
    // 18 + 9 = 27, and 27 - 20 = 7 bytes past the start.
    EXPECT_EQ(memory.writeAddress(), kStart + 7);
    EXPECT_EQ(bytesAt(memory, kStart + 18, 2), (std::vector<uint8_t>{6, 1}));
    EXPECT_EQ(bytesAt(memory, kStart, 7), (std::vector<uint8_t>{1, 0, 10, 1, 2, 3, 4}));
    // After wrapping, the count is the ring size divided by the record size, 20 / 9 = 2, although
    // three records were appended.
    EXPECT_EQ(memory.recordCount(2), 20 / 9);
}

TEST(LogMemoryTest, RecordEndingExactlyAtTheEndWraps)
{
    LogMemory memory;
    // The end address is exclusive: 18 bytes take two records. The second one fills the ring, and
    // the write address returns to the start at once instead of resting on the end.
    memory.setGeometry(kStart, kStart + 18);
    const int16_t values[] = {1, 2};
    memory.append({2006, 1, 1, 0, 0}, values);
    EXPECT_FALSE(memory.wrapped());
    memory.append({2006, 1, 1, 0, 5}, values);
    EXPECT_TRUE(memory.wrapped());
    EXPECT_EQ(memory.writeAddress(), kStart);
}

TEST(LogMemoryTest, ResetEmptiesTheAreaButNotPageZero)
{
    LogMemory memory;
    SettingsBlock settings;
    settings.setName("GH1");
    // Settings and records share one memory, so the reset has to leave page 0 alone while it fills
    // the log pages with 0xFF.
    memory.storeSettings(settings);
    const int16_t values[] = {7};
    memory.append({2006, 1, 1, 0, 0}, values);
    memory.reset(true);
    EXPECT_EQ(memory.writeAddress(), kStart);
    EXPECT_EQ(memory.page(1), std::string(1024, '\xFF'));
    EXPECT_EQ(memory.page(0).substr(64, 4), "GH1\0"s);
}

class LoggingTest : public ::testing::Test {
protected:
    // The answer keeps its trailing NUL, so expected texts need the s suffix. value() throws when
    // no reply came, which fails the test.
    std::string logOptions() { return m_fixture.ask("<34>").value(); }
    // Sends the index alone, which leaves the number of logged variables as it was.
    void setInterval(int index) { m_fixture.ask("<35 " + std::to_string(index) + ">"); }

    FixtureNetwork m_fixture;
};

TEST_F(LoggingTest, RecordsAccrueAtIntervalBoundariesOfTheControllerClock)
{
    setInterval(1);  // 5 minutes; the clock stands at 14:05:09
    // 14:09:09 lies before the 14:10 boundary, so nothing is written yet. Records follow multiples
    // of the interval on the clock, not the time since logging began.
    m_fixture.network().advanceClock(4min);
    EXPECT_EQ(logOptions(), "<1 2 400 10000 400>\0"s);
    m_fixture.network().advanceClock(1min);  // 14:10:09
    EXPECT_EQ(logOptions(), "<1 2 400 10000 409>\0"s);
    // Three boundaries add 27 bytes: 0x409 + 0x1B = 0x424.
    m_fixture.network().advanceClock(15min);  // 14:25:09: 14:15, 14:20, 14:25
    EXPECT_EQ(logOptions(), "<1 2 400 10000 424>\0"s);
    const std::string page = m_fixture.ask("<5 1>").value();
    // Newest record: 14:25, t1 = 203, rh1 = 205.
    EXPECT_EQ(page.substr(27, 9), "\x06\x04\x02\x0E\x19\x00\xCB\x00\xCD"s);
}

TEST_F(LoggingTest, StoppedLogTakesOnlyRecordsAskedFor)
{
    // With interval index 0 even two hours add no record. <37> then takes one at the current time,
    // 16:05, which is 0x10 0x05 in the page; <36> empties the log again.
    m_fixture.network().advanceClock(2h);
    EXPECT_EQ(logOptions(), "<0 2 400 10000 400>\0"s);
    EXPECT_EQ(m_fixture.ask("<37>"), "<OK>\0"s);
    EXPECT_EQ(logOptions(), "<0 2 400 10000 409>\0"s);
    EXPECT_EQ(m_fixture.ask("<5 1>").value().substr(0, 5), "\x06\x04\x02\x10\x05"s);
    EXPECT_EQ(m_fixture.ask("<36>"), "<OK>\0"s);
    EXPECT_EQ(logOptions(), "<0 2 400 10000 400>\0"s);
    EXPECT_EQ(m_fixture.ask("<5 1>"), std::string(1024, '\xFF'));
}

TEST_F(LoggingTest, FullRingSetsTheWrappedBitWhichWritesCannotClear)
{
    m_fixture.network().withController(0, [](ControllerState &state) { state.memory.setGeometry(0x400, 0x800); });
    // 114 * 9 = 1026 bytes, 2 more than the ring holds, so the write address ends at 0x402. The
    // first field is hex: 0x80 for wrapped plus interval index 1.
    setInterval(1);
    // 1024 bytes of 9-byte records: the 114th record reaches the end.
    m_fixture.network().advanceClock(114 * 5min);
    EXPECT_EQ(logOptions(), "<81 2 400 800 402>\0"s);
    // Only the low bits take the new index: 81 becomes 82, with 0x80 still set.
    setInterval(2);
    EXPECT_EQ(logOptions(), "<82 2 400 800 402>\0"s);
}

TEST(PrefilledLogTest, RecordsEndAtTheLastBoundaryAndCanFillTheRing)
{
    NetworkDescription description = FixtureNetwork::description();
    ControllerDescription &c = description.controllers[0];
    c.logInterval = 1;
    c.logStart = 0x400;
    c.logEnd = 0x400 + 90;
    c.prefillRecords = 12;  // ten 9-byte records fill the 90 bytes, two more wrap over
    NetworkOptions options;
    options.stoppedClock = FixtureNetwork::startTime();  // 14:05:09
    Network network(description, options);
    // The lambda returns copies, so the checks below don't touch the controller's state after
    // withController has ended.
    const auto [flags, write, oldest, newest] = network.withController(0, [](ControllerState &s) {
        // The ring is full and its 90 bytes divide evenly by 9, so the next write position is also
        // the start of the oldest record. The newest starts 9 bytes earlier. Offsets 3 and 4 are
        // hour and minute.
        const int w = s.memory.writeAddress();
        return std::tuple(s.logFlags(), w, std::vector<uint8_t>{s.memory.at(w), s.memory.at(w + 3), s.memory.at(w + 4)},
                          std::vector<uint8_t>{s.memory.at(w - 9 + 3), s.memory.at(w - 9 + 4)});
    });
    EXPECT_EQ(flags & 0x80, 0x80);
    // 12 * 9 = 108 bytes, minus one round of 90, leaves 18.
    EXPECT_EQ(write, 0x400 + 18);
    EXPECT_EQ(newest, (std::vector<uint8_t>{14, 5}));
    // Ten records survive: the oldest is nine intervals before the newest.
    EXPECT_EQ(oldest, (std::vector<uint8_t>{6, 13, 20}));
}

TEST_F(LoggingTest, NewVariableCountEmptiesTheLog)
{
    m_fixture.ask("<37>");
    // Sending the same count again keeps the record, so the address stays at 409; only a different
    // count empties the log.
    EXPECT_EQ(m_fixture.ask("<35 0 0 2>"), "<OK>\0"s);
    EXPECT_EQ(logOptions(), "<0 2 400 10000 409>\0"s);
    // Puts "rh1" (114 104 49) in the first name slot, since with a count of 1 that slot alone is
    // logged.
    m_fixture.ask("<41 0 114 104 49 0>");
    EXPECT_EQ(m_fixture.ask("<35 0 0 1>"), "<OK>\0"s);
    EXPECT_EQ(logOptions(), "<0 1 400 10000 400>\0"s);
    m_fixture.ask("<37>");
    // The one logged variable is now rh1 (point 5 of module 1, pinned at 205).
    EXPECT_EQ(m_fixture.ask("<5 1>").value().substr(5, 2), "\x00\xCD"s);
}

TEST_F(LoggingTest, UnknownLoggedNameLogsAnError)
{
    // 120 is "x", a name no point has. Its value is logged as 0x8000, while the first variable
    // still gives 203, so one bad name doesn't spoil the rest of the record.
    m_fixture.ask("<41 1 120 0>");
    m_fixture.ask("<37>");
    EXPECT_EQ(m_fixture.ask("<5 1>").value().substr(5, 4), "\x00\xCB\x80\x00"s);
}

} // namespace
