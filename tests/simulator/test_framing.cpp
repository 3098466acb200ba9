// The controller's exact answers: every byte counts, because the PC compares whole texts.
#include "fixturenetwork.h"

#include <gtest/gtest.h>

#include <numeric>

using namespace vireloom::sim;
using namespace std::string_literals;

namespace {

// Sends framed requests to a simulated controller and compares the replies, from plain reads and
// refusals to program pages, raw log memory and module changes. GoogleTest builds a new fixture
// object for each test, so no write leaks from one test into another. Within a test the requests
// share one network and run in order, so a write stays in force for the rows below it. Text
// replies end in a NUL, which the tables leave out and the loops add; the log page is raw bytes
// and has none.
struct Exchange {
    std::string request;
    std::string reply;  // without the NUL that every text reply carries
};

// Each zero brings its own leading space, so the result can follow a number directly: "<1 1" +
// zeros(2) + ">" gives "<1 1 0 0>". A count of 0 gives an empty text.
std::string zeros(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += " 0";
    return text;
}

// "65 66 67 ... " for a name of \a length letters from "A" on.
std::string longName(int length)
{
    // The text ends in a space, so the closing 0 of a name can follow at once. Codes count up from
    // 65 without stopping at Z: 28 letters end in "[\".
    std::string text;
    for (int i = 0; i < length; ++i)
        text += std::to_string(65 + i) + ' ';
    return text;
}

class FramingTest : public ::testing::Test {
protected:
    FixtureNetwork m_fixture;
};

TEST_F(FramingTest, ReadsAnswerWithTheExactText)
{
    // None of these rows writes, so they hold in any order. The <96 1> and <72 2> rows carry 32
    // settings values each, 10 + 22 and 9 + 23. The reply to <38 0> is in hex: page 0, 100 (256)
    // bytes, sum 0, then the 256 bytes themselves.
    const std::vector<Exchange> table = {
        {"<16>", "Name : GH1\r\nVersion : 2.10\r\nHID : 0012ABCD\r\n"},
        {"<17>", "<Wren1 3.1 00001A2B 7 3 1.02><Finch1 4.0 0012ABCD 4 5 2.00>"},
        {"<18>", "<Wren1 3.1 00001A2B 7 3 1.02><Finch1 4.0 0012ABCD 4 5 2.00>"},
        {"<20>", "<00001A2B 0012ABCD><00001A2B 0012ABCD>"},
        {"<24 1>", "<0>"},
        {"<8>", "<2006 4 2 1 14 5 9>"},
        {"<32>", "<0 0>"},
        {"<34>", "<0 2 400 10000 400>"},
        {"<40 0>", "<t1>"},
        {"<40 1>", "<rh1>"},
        {"<40 2>", "<>"},
        {"<42 0>", "<setpoint><band>"},
        {"<42 1>", "<>"},
        {"<45 0>", "<250>"},
        {"<45 1>", "<20>"},
        {"<96 1>", "<1 1 1 1 1 1 1 1 1 1" + zeros(22) + ">"},
        {"<72 2>", "<1 1 1 1 1 1 1 1 1" + zeros(23) + ">"},
        {"<97 1>", "<0 0 0 203 204 205 206 207 208 209 0 0 0 0 0 0>"},
        {"<83 2>", "<0 0 0 0 0 205 206 207 208 0 0 0 0 0 0 0>"},
        {"<79 1>", "<Alarm><Fan1><Fan2><t1><t2><rh1><><><><>"},
        {"<79 2>", "<><><><><><><><><>"},
        {"<38 0>", "<0 100 0" + zeros(256) + ">"},
        {"<47 0>", "<No program loaded:>"},
        {"<47 1>", "< >"},
        {"<80>", "<OK>"},
    };
    // EXPECT rather than ASSERT lets the remaining rows run after a mismatch, and the streamed
    // request tells which row failed.
    for (const Exchange &e : table)
        EXPECT_EQ(m_fixture.ask(e.request), e.reply + '\0') << e.request;
}

TEST_F(FramingTest, MissingModulesAndUnknownRequestsGetTheirOwnAnswers)
{
    // A read from an absent module is answered "<!>" or "< ! >" depending on the request, while
    // writes to one and malformed requests get "<?>". That covers a missing closing bracket, a
    // letter in place of a number, too few page bytes, page number 16 and month 13.
    const std::vector<Exchange> table = {
        {"<79 3>", "<!>"},
        {"<72 3>", "< ! >"},
        {"<83 0>", "< ! >"},
        {"<84 3 0 0 >", "<?>"},
        {"<73 9" + zeros(32) + " >", "<?>"},
        {"<99>", "<?>"},
        {"<17", "<?>"},
        {"<17 x>", "<?>"},
        {"<39 16" + zeros(256) + " >", "<?>"},
        {"<39 0 1 2 >", "<?>"},
        {"<9 6 13 2 1 14 5 9 >", "<?>"},
        {"<35 131 126 0>", "<?>"}, // more variables than one record of the log area holds
    };
    for (const Exchange &e : table)
        EXPECT_EQ(m_fixture.ask(e.request), e.reply + '\0') << e.request;
    // The poll's compact reads have no error form: a missing module stays silent.
    EXPECT_EQ(m_fixture.ask("<97 3>"), std::nullopt);
    // Log pages are 1024 bytes and the area ends at 0x10000, so 63 is the last page and 64 the
    // first one past the end.
    EXPECT_EQ(m_fixture.ask("<5 64>"), std::nullopt);
}

TEST_F(FramingTest, WritesAnswerOkAndShowInTheReadBack)
{
    // Row order matters: "Ab", written by <74 1>, still shows in the read-back of the later <74
    // 2>. Setpoints arrive low byte first, so 44 1 is 44 + 256 = 300 and 255 255 is -1. The name
    // byte -56 comes back as 0xC8. Names are cut to what fits: 20 letters to 15 for <74>, 40 to 28
    // for <44>. In <35 134> the 128 is not stored as a flag, so <34> shows 6.
    const std::vector<std::pair<Exchange, Exchange>> table = {
        {{"<9 24 3 5 3 14 7 9 >", "<OK>"}, {"<8>", "<2024 3 5 3 14 7 9>"}},
        {{"<33 129>", "<ERR>"}, {"<32>", "<80 0>"}},
        {{"<33 0 2>", "<OK>"}, {"<32>", "<0 2 0 0>"}},
        {{"<41 1 65 -56 0>", "<OK>"}, {"<40 1>", "<A\xC8>"}},
        {{"<44 1 65 66  0>", "<OK>"}, {"<42 0>", "<setpoint><AB>"}},
        {{"<44 1  0>", "<OK>"}, {"<42 0>", "<setpoint>"}},
        {{"<46 1 44 1>", "<OK>"}, {"<45 1>", "<300>"}},
        {{"<46 1 255 255>", "<OK>"}, {"<45 1>", "<-1>"}},
        {{"<73 1 3 0 200" + zeros(29) + " >", "<OK>"}, {"<96 1>", "<3 0 200" + zeros(29) + ">"}},
        {{"<74 1 65 98 0 >", "<OK>"}, {"<17>", "<Ab 3.1 00001A2B 7 3 1.02><Finch1 4.0 0012ABCD 4 5 2.00>"}},
        {{"<76 1 2 70 97 110 95 49 0>", "<OK>"}, {"<79 1>", "<Alarm><Fan1><Fan_1><t1><t2><rh1><><><><>"}},
        {{"<84 2 0 0 255 255 128 1 0 1 0 0 >", "<OK>"}, {"<97 2>", "<0 -1 0 1 0 205 206 207 208 0 0 0 0 0 0 0>"}},
        {{"<35 134>", "<OK>"}, {"<34>", "<6 2 400 10000 400>"}},
        {{"<74 2 " + longName(20) + "0 >", "<OK>"}, {"<17>", "<Ab 3.1 00001A2B 7 3 1.02><ABCDEFGHIJKLMNO 4.0 0012ABCD 4 5 2.00>"}},
        {{"<44 0 " + longName(40) + " 0>", "<OK>"}, {"<42 0>", "<ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\>"}},
        {{"<35 131 0 1>", "<OK>"}, {"<34>", "<3 1 400 10000 400>"}},
    };
    // The write has to come before its read, since the second reply shows what the first request
    // left behind. A refused write is read back too: <33 129> gets ERR, yet the state then reads
    // 80.
    for (const auto &[write, read] : table) {
        EXPECT_EQ(m_fixture.ask(write.request), write.reply + '\0') << write.request;
        // The message names the write, not the read, because several rows read back with the same
        // request.
        EXPECT_EQ(m_fixture.ask(read.request), read.reply + '\0') << write.request;
    }
}

// Page 0 stays empty: the pages are not a program, and the controller refuses to run them.
TEST_F(FramingTest, DownloadedPagesShowTheirSums)
{
    // The request is built as page number 1 followed by 256 decimal values, 0 to 255, so each byte
    // value occurs once and a swapped or lost byte shows in the listing.
    std::string page = "<39 1";
    int sum = 0;
    for (int b = 0; b < 256; ++b) {
        page += ' ' + std::to_string(b);
        sum += b;
    }
    // This sets the count to 2 before the download, so that <32> lists two sums: 0 for the empty
    // page 0 and 7F80 for page 1. The refused start further down leaves both in place.
    ASSERT_EQ(m_fixture.ask("<33 0 2>"), "<OK>\0"s);
    ASSERT_EQ(m_fixture.ask(page + " >"), "<OK>\0"s);
    ASSERT_EQ(m_fixture.ask("<33 1 2>"), "<ERR>\0"s);
    EXPECT_EQ(m_fixture.ask("<32>"), "<0 2 0 7F80>\0"s);
    // The listing is hexadecimal although the download was decimal, hence "A B C" after 9 and "10"
    // after F.
    const auto code = m_fixture.ask("<38 1>");
    ASSERT_TRUE(code);
    EXPECT_TRUE(code->starts_with("<1 100 7F80 0 1 2 3 4 5 6 7 8 9 A B C D E F 10 "));
    EXPECT_TRUE(code->ends_with(" FD FE FF>\0"s));
    // Ties the literal in the expected texts to the bytes really sent: 0 + 1 + ... + 255 = 32640 =
    // 0x7F80.
    EXPECT_EQ(sum, 0x7F80);
}

TEST_F(FramingTest, LogPageIsTheRawMemoryWithTheSettingsBlockInPageZero)
{
    // Passwords 0 and 2 are set and 1 is left empty, so the gap between them shows that each has a
    // fixed slot.
    m_fixture.network().withController(0, [](ControllerState &state) {
        state.settings.setPassword(0, "grow");
        state.settings.setPassword(2, "harvest");
        state.settings.setSecurity(true);
    });
    const auto page = m_fixture.ask("<5 0>");
    ASSERT_TRUE(page);
    // Must stop the test on failure: the lines below index into the page, and substr(513) throws
    // on a shorter one.
    ASSERT_EQ(page->size(), 1024u);
    // char may be signed, so without the cast a byte such as 0xFF could compare as -1.
    const auto byte = [&](size_t i) { return static_cast<uint8_t>((*page)[i]); };
    EXPECT_EQ(std::vector<uint8_t>({byte(2), byte(3), byte(4), byte(5)}), std::vector<uint8_t>({127, 0, 0, 2}));
    EXPECT_EQ(byte(18) & 0x04, 0x04);
    EXPECT_EQ(page->substr(64, 4), "GH1\0"s);
    // Password slots are 16 bytes apart from offset 80: index 1 is at 96, where a leading 0 means
    // empty, and index 2 at 112.
    EXPECT_EQ(page->substr(80, 5), "grow\0"s);
    EXPECT_EQ(byte(96), 0);
    EXPECT_EQ(page->substr(112, 8), "harvest\0"s);
    // Bytes 0 to 512 must add up to 0 modulo 256. The uint8_t start value makes the accumulator a
    // byte that wraps around; the rest of the page, 1024 - 513 = 511 bytes, stays at 0xFF.
    const uint8_t sum = std::accumulate(page->begin(), page->begin() + 513, uint8_t{0},
                                        [](uint8_t s, char c) { return static_cast<uint8_t>(s + static_cast<uint8_t>(c)); });
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(page->substr(513), std::string(511, '\xFF'));
    EXPECT_EQ(m_fixture.ask("<5 1>"), std::string(1024, '\xFF'));
}

TEST_F(FramingTest, RescanTakesInNewModulesAndDropsUnpluggedOnes)
{
    // Changes the bus behind the controller's back: one registered module disappears and an
    // unregistered one appears, without any request telling the controller.
    m_fixture.network().withController(0, [](ControllerState &state) {
        state.modules[0].present = false;
        state.unregistered.emplace_back(7, 0, "Wave1", 0x00A70009, "1.00");
    });
    EXPECT_EQ(m_fixture.ask("<18>"), "<Finch1 4.0 0012ABCD 4 5 2.00><Wave1 7.0 00A70009 8 1 1.00>\0"s);
    // The first group lists the modules found on the bus, the second the registered ones. They
    // differ until <19> copies the bus into the registration.
    EXPECT_EQ(m_fixture.ask("<20>"), "<0012ABCD 00A70009><00001A2B 0012ABCD>\0"s);
    EXPECT_EQ(m_fixture.ask("<19>"), "<OK>\0"s);
    EXPECT_EQ(m_fixture.ask("<17>"), "<Finch1 4.0 0012ABCD 4 5 2.00><Wave1 7.0 00A70009 8 1 1.00>\0"s);
    EXPECT_EQ(m_fixture.ask("<20>"), "<0012ABCD 00A70009><0012ABCD 00A70009>\0"s);
}

TEST_F(FramingTest, ModuleResetsRestoreOutputsAndFactorySettings)
{
    m_fixture.ask("<84 1 0 1 0 1 0 1 >");
    // The first three settings are 3, 3 and 1. Bit 1 is set in 3 but not in 1, so after the reset
    // the outputs must read 1 1 0.
    m_fixture.ask("<73 1 3 3 1 5" + zeros(28) + " >");
    EXPECT_EQ(m_fixture.ask("<64 1>"), "<OK>\0"s);
    // Bit 1 of an output's byte says it comes up on.
    EXPECT_EQ(m_fixture.ask("<97 1>").value().substr(0, 7), "<1 1 0 ");
    // Unlike <64>, which kept the settings just written, <65> puts back the factory ones, clears
    // the point names and renames the module to "Combo".
    EXPECT_EQ(m_fixture.ask("<65 1>"), "<OK>\0"s);
    EXPECT_EQ(m_fixture.ask("<96 1>"), "<1 1 1 1 1 1 1 1 1 1" + zeros(22) + ">\0"s);
    EXPECT_EQ(m_fixture.ask("<79 1>"), "<><><><><><><><><><>\0"s);
    EXPECT_EQ(m_fixture.ask("<17>").value().substr(0, 8), "<Combo 3");
}

} // namespace
