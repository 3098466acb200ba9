// The request log and strict mode: tests see exactly what the PC sent.
#include "fixturenetwork.h"
#include "strictshape.h"

#include <gtest/gtest.h>

#include <algorithm>

using namespace vireloom::sim;
using namespace std::string_literals;
using namespace std::chrono_literals;

namespace {

// Each number is followed by a blank, the last one too, so bytes(2) + ">" gives "0 1 >". The
// remainder keeps the values within a byte: number 256 starts again at 0.
std::string bytes(int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += std::to_string(i % 256) + ' ';
    return text;
}

TEST(RequestLogTest, KeepsEveryDatagramVerbatimInOrderWithItsController)
{
    FixtureNetwork fixture;
    // Sockets are served in turn, so order holds between requests that were processed one by one.
    fixture.client().send("<24 1>\0"s, fixture.address(0));
    ASSERT_TRUE(fixture.network().waitForRequests(1, 2s));
    // Sent without a closing NUL on purpose: the log has to show the datagram as it came, with no
    // NUL added.
    fixture.client().send("<17>"s, fixture.address(1));
    ASSERT_TRUE(fixture.network().waitForRequests(2, 2s));
    fixture.client().send("<97 1>\0\0junk"s, fixture.address(0));
    ASSERT_TRUE(fixture.network().waitForRequests(3, 2s));
    const auto log = fixture.network().requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_EQ(log[0].bytes, "<24 1>\0"s);
    EXPECT_EQ(log[0].controller, 0);
    EXPECT_EQ(log[0].sourceAddress, "127.0.0.1");
    EXPECT_EQ(log[0].sourcePort, fixture.client().port());
    EXPECT_EQ(log[0].replyBytes, "<0>\0"s);
    EXPECT_EQ(log[1].bytes, "<17>");
    EXPECT_EQ(log[1].controller, 1);
    EXPECT_EQ(log[2].bytes, "<97 1>\0\0junk"s);
    // text() ends at the first NUL, while bytes keeps the second NUL and the "junk" after it.
    EXPECT_EQ(log[2].text(), "<97 1>");
    // Filtered by controller, so the <17> sent to the other one in between is left out and the
    // order of the rest is kept.
    EXPECT_EQ(fixture.network().requestLog().texts(0), (std::vector<std::string>{"<24 1>", "<97 1>"}));
}

TEST(RequestLogTest, CountsRequestsByControllerAndCommand)
{
    FixtureNetwork fixture;
    // The <9 ...> among the 97s and 96s shows that the whole command number is compared: it counts
    // for 9 and not for commands that merely begin with that digit.
    for (const char *text : {"<97 1>", "<97 2>", "<96 1>", "<9 6 4 2 1 14 5 9 >", "<97 1>"})
        fixture.ask(text);
    fixture.ask("<97 1>", 1);
    const RequestLog &log = fixture.network().requestLog();
    EXPECT_EQ(log.count(0, 97), 3);
    EXPECT_EQ(log.count(0, 96), 1);
    EXPECT_EQ(log.count(0, 9), 1);
    EXPECT_EQ(log.count(1, 97), 1);
    EXPECT_EQ(log.count(1, 9), 0);
}

TEST(RequestLogTest, WaitingEndsOnlyWhenTheRequestWasProcessed)
{
    FixtureNetwork fixture;
    // Nothing has been sent yet, so this wait runs out its 50 ms and reports false.
    EXPECT_FALSE(fixture.network().waitForRequests(1, 50ms));
    fixture.client().send("<46 0 7 0>\0"s, fixture.address());
    ASSERT_TRUE(fixture.network().waitForRequests(1, 2s));
    // No reply is awaited first. The value 7 is already in place when waitForRequests returns, so
    // a request is logged after its effect and tests may look at the state straight away.
    const int value = fixture.network().withController(0, [](ControllerState &s) { return s.parameters[0]; });
    EXPECT_EQ(value, 7);
    fixture.client().send("<17>\0"s, fixture.address(1));
    // The predicate gets the whole log each time, so it may ask for something other than a number
    // of entries, here any request to the second controller.
    const auto seenBySecond = [](const std::vector<LoggedRequest> &log) {
        return std::any_of(log.begin(), log.end(), [](const LoggedRequest &e) { return e.controller == 1; });
    };
    EXPECT_TRUE(fixture.network().requestLog().waitUntil(seenBySecond, 2s));
}

TEST(StrictShapeTest, CatalogueTextsPass)
{
    // The blanks are part of each shape and differ by command: <9 ...>, <73 ...> and <84 ...> have
    // one before '>', <41 ...> has none, and <44 ...> has two before its closing 0. Text bytes of
    // <74 ...> may be negative, as in -56 for the byte 200.
    const std::vector<std::string> good = {
        "<1>", "<17>", "<24 1>", "<5 63>", "<33 129>", "<33 0 3>", "<35 134>", "<35 131 0 2>", "<46 3 44 1>",
        "<9 6 4 2 1 14 5 9 >", "<39 0 " + bytes(256) + ">", "<73 4 " + bytes(32) + ">",
        "<84 4 0 0 255 255 128 1 >", "<41 2 65 66 0>", "<41 2 0>", "<44 0 65 66  0>", "<44 0  0>",
        "<74 4 65 98 0 >", "<74 4 0 >", "<74 4 -56 0 >", "<76 4 2 70 97 110 95 49 0>", "<76 4 2 0>", "<80>",
    };
    for (const std::string &text : good)
        EXPECT_TRUE(StrictShape::matches(text)) << text;
}

TEST(StrictShapeTest, NearMissesAreFlagged)
{
    // Many of these are one step away from a text accepted above: a blank too many or too few, a
    // leading zero, one byte short. As bytes() already ends in a blank, bytes(32) + " >" has two
    // of them before '>'.
    const std::vector<std::string> bad = {
        "<17 >", "< 17>", "<17  >", "<24>", "<24 0>", "<5  1>", "<5 1 >", "<017>", "<99>", "<46 3 44>",
        "<9 6 4 2 1 14 5 9>", "<9 6 4 2 1 14 5 >", "<39 0 " + bytes(255) + ">", "<73 4 " + bytes(32) + " >",
        "<73 4 " + bytes(31) + ">", "<84 4 >", "<84 4 0 0>", "<84 4 0 >", "<41 2 65 66 0 >", "<41 2 65 66  0>",
        "<44 0 65 66 0>", "<74 4 65 98 0>", "<74 4 65 0 98 0 >", "<76 4 2 70 0 >", "<80 1>", "<35 131 0>",
    };
    for (const std::string &text : bad)
        EXPECT_FALSE(StrictShape::matches(text)) << text;
}

TEST(StrictShapeTest, OutputPairsMustMatchTheModule)
{
    // The second argument is the number of outputs the module has, and each takes a pair of
    // numbers: six numbers fit three outputs, four do not.
    EXPECT_TRUE(StrictShape::matches("<84 4 0 0 255 255 128 1 >", 3));
    EXPECT_FALSE(StrictShape::matches("<84 4 0 0 255 255 >", 3));
}

TEST(StrictModeTest, FlagsOffShapeRequestsAndStillAnswersThem)
{
    NetworkOptions options;
    options.strict = true;
    FixtureNetwork fixture(options);
    // The blank before '>' makes the request malformed for the log, yet the module list comes back
    // as usual.
    EXPECT_EQ(fixture.ask("<17 >").value().substr(0, 6), "<Wren1");
    EXPECT_EQ(fixture.ask("<24 1>"), "<0>\0"s);
    // Strict: the pairs of 84 must match the module's outputs.
    EXPECT_EQ(fixture.ask("<84 1 0 1 >"), "<?>\0"s);
    const auto log = fixture.network().requestLog().entries();
    ASSERT_EQ(log.size(), 3u);
    EXPECT_FALSE(log[0].wellFormed);
    EXPECT_TRUE(log[1].wellFormed);
    EXPECT_FALSE(log[2].wellFormed);
    // The first and third requests count. The refused <84 ...> is flagged as well, though its text
    // alone has a valid shape.
    EXPECT_EQ(fixture.network().requestLog().malformedCount(), 2);
}

TEST(StrictModeTest, LenientControllerAppliesTheOutputPairsGiven)
{
    FixtureNetwork fixture;
    // The request that strict mode answers with <?> is carried out here: the one pair sets the
    // first output to 1 and the others stay at 0.
    EXPECT_EQ(fixture.ask("<84 1 0 1 >"), "<OK>\0"s);
    EXPECT_EQ(fixture.ask("<97 1>").value().substr(0, 7), "<1 0 0 ");
    // Without strict mode nothing is counted as malformed.
    EXPECT_EQ(fixture.network().requestLog().malformedCount(), 0);
}

} // namespace
