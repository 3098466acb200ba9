/*
 * Feeds fixed texts to the parsers that take controller replies and addresses apart, with no
 * network involved. The low-level splitters and number readers come first, mostly as tables of
 * input and expected result; the last test drives oversized numbers through them and through the
 * ControllerReplies parsers. Output variables often start with a leftover value, so a parser that
 * fails to reset its output is caught.
 */
#include "core/protocol/controllerreplies.h"
#include "core/protocol/replyparsers.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vireloom;

struct HostPortCase {
    const char* address;
    const char* host;
    uint16_t port;
};

// Without a colon the port is 8448; with one, the text after it is read as a leading number, and
// no digits give 0. Only 16 bits are kept: 70000 - 65536 = 4464, and -1 becomes 65535.
TEST(SplitHostPort, SplitsAtTheFirstColonAndKeepsLow16Bits)
{
    const HostPortCase cases[] = {
        {"192.168.1.20", "192.168.1.20", 8448},
        {"plant-3:9000", "plant-3", 9000},
        {":123", "", 123},
        {"host:", "host", 0},
        {"h:70000", "h", 4464},
        {"h:-1", "h", 65535},
        {"a:b:c", "a", 0},
        {"h: 12x", "h", 12},
        {"", "", 8448},
    };
    for (const auto& c : cases) {
        std::string host = "stale";
        EXPECT_EQ(SplitHostPort(c.address, host), c.port) << c.address;
        EXPECT_EQ(host, c.host) << c.address;
    }
}

TEST(SplitAngleTokens, KeepsEmptyItemsButCountsOnlyTheOthers)
{
    std::vector<std::string> items{"stale"};
    // Three closed groups give three items, trimmed of blanks, but the empty one is left out of
    // the count, hence 2. The x outside the groups and the unclosed <c are dropped.
    EXPECT_EQ(SplitAngleTokens("<a> < b > <> x <c", items), 2);
    EXPECT_EQ(items, (std::vector<std::string>{"a", "b", ""}));

    EXPECT_EQ(SplitAngleTokens("no groups here", items), 0);
    EXPECT_TRUE(items.empty());

    // A closing bracket before the first opening one does not start or end a group.
    EXPECT_EQ(SplitAngleTokens(">a<b>", items), 1);
    EXPECT_EQ(items, (std::vector<std::string>{"b"}));
}

struct NumbersCase {
    const char* name;
    const char* reply;
    int maxCount;
    int radix;
    std::vector<int64_t> expected;
};

TEST(ParseReplyNumbers, StopsAtTheFirstTokenThatIsNotWhollyANumber)
{
    // In "<1 2x 3>" the walk ends at 2x, so the 3 is never reached and the 2 is not salvaged. The
    // radix decides what counts as a number: AB is refused as a decimal but reads as 10 * 16 + 11
    // = 171 in hexadecimal.
    const NumbersCase cases[] = {
        {"three decimals", "<12 7 0>", 32, 10, {12, 7, 0}},
        {"trailing letters end the walk", "<1 2x 3>", 32, 10, {1}},
        {"hexadecimal", "<1f A0>", 32, 16, {31, 160}},
        {"maximum count", "<5 6 7>", 2, 10, {5, 6}},
        {"write marker is no number", "<OK>", 32, 10, {}},
        {"but AB is hexadecimal", "<AB>", 32, 16, {171}},
        {"0x prefix", "<0x1F>", 32, 16, {31}},
        {"signs", "<-5 +7>", 32, 10, {-5, 7}},
        {"line breaks separate like blanks", "<1\r\n2>\r\n<3\t4>", 32, 10, {1, 2, 3, 4}},
        {"32 bits all set stays positive", "<FFFFFFFF>", 32, 16, {4294967295LL}},
        {"groups without blanks", "<1><2>", 32, 10, {1, 2}},
        {"empty reply", "", 32, 10, {}},
    };
    for (const auto& c : cases) {
        // The 99 must be gone afterwards, also for replies that yield no number.
        std::vector<int64_t> values{99};
        EXPECT_EQ(ParseReplyNumbers(c.reply, values, c.maxCount, c.radix), static_cast<int>(c.expected.size()))
            << c.name;
        EXPECT_EQ(values, c.expected) << c.name;
    }
}

TEST(ReplyTokens, LeadingDecimalAndHexReadAsTheControllerWritesThem)
{
    // Starts as true so that the call has to clear it: a result of 0 alone cannot tell "OK" from a
    // real zero.
    bool digits = true;
    EXPECT_EQ(ParseLeadingDecimal("OK", &digits), 0);
    EXPECT_FALSE(digits);
    EXPECT_EQ(ParseLeadingDecimal(" -12x", &digits), -12);
    EXPECT_TRUE(digits);

    uint32_t hid = 0;
    EXPECT_TRUE(ParseHexUint32("8000ABCD", hid));
    EXPECT_EQ(hid, 0x8000ABCDu);
    // Leading zeros do not count towards the width, so ten characters pass here, while the nine
    // significant digits of 123456789 exceed 32 bits and are refused.
    EXPECT_TRUE(ParseHexUint32("000012abcd", hid));
    EXPECT_EQ(hid, 0x12ABCDu);
    EXPECT_FALSE(ParseHexUint32("12G4", hid));
    EXPECT_FALSE(ParseHexUint32("123456789", hid));
    EXPECT_FALSE(ParseHexUint32("", hid));

    EXPECT_EQ(SplitReplyTokens("<a b>\r\n<c>", "<> "), (std::vector<std::string_view>{"a", "b", "c"}));
}

// A controller may send any number of digits: every parser gives the nearest limit, never a wrapped
// value (and never a signed overflow, which the sanitizers would stop at).
TEST(HugeNumbers, SaturateInEveryReplyParser)
{
    const std::string huge = "99999999999999999999";
    const std::string hugeHex = "FFFFFFFFFFFFFFFFFFFF";
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();

    EXPECT_EQ(ParseLeadingDecimal(huge), std::numeric_limits<int64_t>::max());
    // The negative limit here is -max, one above the smallest int64_t; ParseReplyNumbers below
    // goes down to min itself.
    EXPECT_EQ(ParseLeadingDecimal("-" + huge), -std::numeric_limits<int64_t>::max());
    EXPECT_EQ(ParseLeadingDecimal("9223372036854775807"), std::numeric_limits<int64_t>::max());
    // One more than the largest int64_t gives the same result as the largest value on the line
    // above.
    EXPECT_EQ(ParseLeadingDecimal("9223372036854775808"), std::numeric_limits<int64_t>::max());
    std::vector<int64_t> numbers;
    EXPECT_EQ(ParseReplyNumbers("<" + hugeHex + " -" + hugeHex + ">", numbers, 4, 16), 2);
    EXPECT_EQ(numbers, (std::vector<int64_t>{std::numeric_limits<int64_t>::max(), std::numeric_limits<int64_t>::min()}));

    struct Case {
        std::string reply;
        int expected;
    };
    // Besides the huge numbers these are the values one step outside int on either side, and
    // 2147483647, which fits and must stay as it is.
    for (const Case& c : {Case{"<" + huge + ">", kMax}, Case{"<-" + huge + ">", kMin}, Case{"<2147483648>", kMax},
                          Case{"<-2147483649>", kMin}, Case{"<2147483647>", kMax}}) {
        EXPECT_EQ(ControllerReplies::parseSingleNumber(c.reply), c.expected) << c.reply;
        std::string values = "<";
        // Strips the angle brackets and repeats the number 16 times, so that the last value, index
        // 15, is shown to be limited too.
        for (int i = 0; i < 16; ++i)
            values += c.reply.substr(1, c.reply.size() - 2) + " ";
        const auto io = ControllerReplies::parseModuleIoCompact(values + ">");
        ASSERT_TRUE(io.has_value()) << c.reply;
        EXPECT_EQ((*io)[15], c.expected) << c.reply;
    }
    // The year stops at the int limit, but month, day and hour are held to their calendar ranges:
    // huge becomes 12 and 23, and the negative day becomes 1.
    const auto clock = ControllerReplies::parseClock("<" + huge + " " + huge + " -" + huge + " 1 " + huge + " 0 0>");
    ASSERT_TRUE(clock.has_value());
    EXPECT_EQ(clock->year, kMax);
    EXPECT_EQ(clock->month, 12);
    EXPECT_EQ(clock->day, 1);
    EXPECT_EQ(clock->hour, 23);
    const LogOptions log = ControllerReplies::parseLogOptions("<" + hugeHex + " " + hugeHex + " 0 0 0>");
    EXPECT_EQ(log.variableCount, kMax);
    // The size has to be worked out in 64 bits: 5 + 2 * 2147483647 = 4294967299 does not fit an
    // int.
    EXPECT_EQ(log.recordSize(), 5 + 2 * int64_t{kMax});
    // The page count is limited as well, and the reply still parses although no page sums follow
    // it.
    const auto code = ControllerReplies::parseCodeOptions("<1 " + hugeHex + ">");
    ASSERT_TRUE(code.has_value());
    EXPECT_EQ(code->pageCount, kMax);
}
