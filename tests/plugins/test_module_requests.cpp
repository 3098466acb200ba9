// Request texts and reply parsers of the module commands; the wire tests check that these texts
// are what reaches a controller.
#include "modulerequests.h"

#include <gtest/gtest.h>

#include <limits>

namespace vireloom {
namespace {

// Checks both directions of the module protocol as plain text, with no network: ModuleRequests
// builds a request from numbers and names, and its parsers turn replies back into bytes, values or
// names. Names travel as character codes ending in 0, so "Ab" becomes 65 98 0, and a byte above
// 127 goes out signed, 200 as -56. Output values are split into a high and a low byte, so -1
// becomes 255 255. Parser tests reuse filled arrays to show which entries a reply leaves alone.
TEST(ModuleRequests, RequestTexts)
{
    ModuleConfiguration bytes{};
    bytes[0] = 1;
    bytes[2] = 200;
    PointValues values{};
    values[1] = -1;
    values[2] = ModuleRequests::kLeaveUnchanged;
    std::string expected73 = "<73 4 1 0 200 ";
    for (int i = 3; i < 32; ++i)
        expected73 += "0 ";
    expected73 += ">";
    const std::string nameWithHighByte = std::string("A") + static_cast<char>(200);

    struct Case {
        std::string text;
        std::string expected;
    };
    const Case cases[] = {
        {ModuleRequests::moduleCommand(ModuleRequests::ReadConfiguration, 4), "<72 4>"},
        {ModuleRequests::moduleCommand(ModuleRequests::FactoryResetModule, 2), "<65 2>"},
        {ModuleRequests::refreshInputs(), "<80>"},
        {ModuleRequests::configurationWrite(4, bytes), expected73},
        {ModuleRequests::moduleNameWrite(4, "Ab"), "<74 4 65 98 0 >"},
        {ModuleRequests::variableNameWrite(4, 2, "Fan_1"), "<76 4 2 70 97 110 95 49 0>"},
        {ModuleRequests::variableNameWrite(4, 2, ""), "<76 4 2 0>"},
        {ModuleRequests::variableNameWrite(4, 0, nameWithHighByte), "<76 4 0 65 -56 0>"},
        {ModuleRequests::outputsWrite(4, values, 3), "<84 4 0 0 255 255 128 1 >"},
    };
    for (const Case& test : cases)
        EXPECT_EQ(test.text, test.expected);
}

// Both forms of the error marker must become 128 1, leave unchanged. Sending them back as values
// could switch an output whose state is unknown.
TEST(ModuleRequests, OutputsReadAsErrorAreLeftUnchanged)
{
    PointValues values{};
    values[0] = 32768;   // the error marker as the controller sends it
    values[1] = -32768;  // and as a signed 16-bit reader would keep it
    values[2] = 1;
    EXPECT_EQ(ModuleRequests::outputsWrite(7, values, 3), "<84 7 128 1 128 1 0 1 >");
}

TEST(ModuleRequests, ConfigurationReplies)
{
    const auto shortReply = ModuleRequests::configuration("<1 0 3>");
    ASSERT_TRUE(shortReply);
    // The count tells how many bytes the reply really held; the rest of the array reads as 0.
    EXPECT_EQ(shortReply->count, 3);
    EXPECT_EQ(shortReply->bytes[2], 3);
    EXPECT_EQ(shortReply->bytes[3], 0);

    // The numbers run from 250 to 289, so the reply is too long and also passes the range of a
    // byte. Only the first 32 are kept.
    std::string forty = "<";
    for (int i = 0; i < 40; ++i)
        forty += std::to_string(i + 250) + " ";
    forty += ">";
    const auto longReply = ModuleRequests::configuration(forty);
    ASSERT_TRUE(longReply);
    EXPECT_EQ(longReply->count, 32);
    EXPECT_EQ(longReply->bytes[0], 250);
    EXPECT_EQ(longReply->bytes[6], 0);  // 256, low 8 bits

    // One bad entry, a letter or a negative number, refuses the whole configuration rather than
    // keeping the part before it.
    EXPECT_FALSE(ModuleRequests::configuration("<1 2 x 4>"));
    EXPECT_FALSE(ModuleRequests::configuration("<1 -2 3>"));
    EXPECT_FALSE(ModuleRequests::configuration("< ! >"));
}

TEST(ModuleRequests, ValueReplies)
{
    PointValues values{};
    // A filler that the first reply does not contain, so an untouched entry can be recognised.
    values.fill(77);
    EXPECT_EQ(ModuleRequests::values("<1 -2 32768 4 5>", values, false), 5);
    EXPECT_EQ(values[1], -2);
    EXPECT_EQ(values[2], 32768);
    EXPECT_EQ(values[5], 77);  // beyond the reply: kept

    // Twenty values are offered, but PointValues takes 16; the last one stored is number 15.
    std::string twenty = "<";
    for (int i = 0; i < 20; ++i)
        twenty += std::to_string(i) + " ";
    twenty += ">";
    EXPECT_EQ(ModuleRequests::values(twenty, values, false), 16);
    EXPECT_EQ(values[15], 15);

    values.fill(0);
    // The last argument decides what an unreadable entry does. With true, reading stops there and
    // the count is 1; with false, it goes on and all three entries count.
    EXPECT_EQ(ModuleRequests::values("<3 ! 9>", values, true), 1);
    EXPECT_EQ(values[1], 0);
    EXPECT_EQ(ModuleRequests::values("<3 ! 9>", values, false), 3);
}

// Values are signed decimals: one beyond the int range reads as the nearest limit, never wrapped.
TEST(ModuleRequests, HugeValuesSaturate)
{
    PointValues values{};
    EXPECT_EQ(ModuleRequests::values("<99999999999999999999 -99999999999999999999 2147483648 4294967295>", values,
                                     false),
              4);
    EXPECT_EQ(values[0], std::numeric_limits<int>::max());
    EXPECT_EQ(values[1], std::numeric_limits<int>::min());
    EXPECT_EQ(values[2], std::numeric_limits<int>::max());
    EXPECT_EQ(values[3], std::numeric_limits<int>::max());
    // The number first saturates to the int maximum, 0x7FFFFFFF, and its low 8 bits give 255.
    const auto bytes = ModuleRequests::configuration("<99999999999999999999 1>");
    ASSERT_TRUE(bytes);
    EXPECT_EQ(bytes->bytes[0], 255);
}

// The middle argument is the number of names expected. An empty pair of brackets counts as an
// empty name and keeps its place, and entries past the expected number stay as they were.
TEST(ModuleRequests, NameReplies)
{
    VariableNames names;
    names.fill("old");
    EXPECT_TRUE(ModuleRequests::names("<Alarm><Fan_1><><Temp>", 4, names));
    EXPECT_EQ(names[0], "Alarm");
    EXPECT_EQ(names[1], "Fan_1");
    EXPECT_EQ(names[2], "");
    EXPECT_EQ(names[3], "Temp");
    EXPECT_EQ(names[4], "old");

    // Two names where three are expected is a failure, as the reply would leave a variable without
    // a name.
    EXPECT_FALSE(ModuleRequests::names("<A><B>", 3, names));
    EXPECT_FALSE(ModuleRequests::names("< ! >", 3, names));
    EXPECT_FALSE(ModuleRequests::names("<!>", 2, names));
}

}  // namespace
}  // namespace vireloom
