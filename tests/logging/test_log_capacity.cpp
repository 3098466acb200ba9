// The hours a log area holds and the capacity text, over well-formed and hostile geometry.
#include "core/logging/logcapacity.h"
#include "core/protocol/controllerreplies.h"

#include <gtest/gtest.h>

#include <limits>

using namespace vireloom;

namespace {

constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

// One row for LogHours: interval index, variable count, the area's bounds and the expected hours.
// The bounds are 64-bit so that rows can go beyond the 32-bit range.
struct HoursCase {
    const char* name;
    int index;
    int count;
    int64_t start;
    int64_t end;
    int hours;
};

struct TextCase {
    const char* name;
    int count;
    int hours;
    const char* text;
};

} // namespace

// Division truncates toward zero at both steps: 64512 bytes / 13 = 4962 records, and 4962 * 5 / 60
// = 413 hours. An index outside 1 to 7 gives -1, while a reversed area gives its own negative
// figure.
TEST(LogHours, FollowsTheIntervalTable)
{
    const HoursCase cases[] = {
        {"5 min: 4962 records of 13 bytes", 1, 4, 1024, 65536, 413},
        {"10 min", 2, 4, 1024, 65536, 827},
        {"15 min", 3, 4, 1024, 65536, 1240},
        {"20 min", 4, 4, 1024, 65536, 1654},
        {"30 min", 5, 4, 1024, 65536, 2481},
        {"60 min", 6, 4, 1024, 65536, 4962},
        {"120 min", 7, 4, 1024, 65536, 9924},
        {"stopped", 0, 4, 1024, 65536, -1},
        {"index above the table", 8, 4, 1024, 65536, -1},
        {"negative index", -1, 4, 1024, 65536, -1},
        {"end below start, 60 min: negative", 6, 4, 65536, 1024, -4962},
        {"end below start, 5 min: -1 to -11 records truncate to 0", 1, 0, 10, 0, 0},
        {"empty area", 1, 4, 512, 512, 0},
        {"no variables: 5-byte records", 6, 0, 0, 50, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogHours(c.index, c.count, c.start, c.end), c.hours) << c.name;
}

// The record size must be computed in more than 32 bits. At the largest count 2n + 5 is
// 4294967299, just above the widest span of 4294967295, hence 0; in 32 bits it would wrap to 3. At
// the smallest count it is -4294967291, and the quotient truncates to -1.
TEST(LogHours, HostileGeometryNeitherDividesByZeroNorOverflows)
{
    const HoursCase cases[] = {
        // 2n + 5 is 1 or -1 here: the whole span counts as records.
        {"count -2: one-byte records", 6, -2, 0, 100, 100},
        {"count -3: minus one byte", 6, -3, 0, 100, -100},
        {"widest span doubled is kept to 32 bits", 7, -2, kIntMin, kIntMax, kIntMax},
        {"widest span doubled downward", 7, -2, kIntMax, kIntMin, kIntMin},
        {"count at its extremes", 6, kIntMax, kIntMin, kIntMax, 0},
        {"count at its minimum", 6, kIntMin, kIntMin, kIntMax, -1},
        {"64-bit start and end saturate to 32 bits", 6, -2, std::numeric_limits<int64_t>::min(),
         std::numeric_limits<int64_t>::max(), kIntMax},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LogHours(c.index, c.count, c.start, c.end), c.hours) << c.name;
}

// The line with days appears from 24 hours on: 413 is 17 * 24 + 5. Hours of zero are left out of
// it but the blank before them stays, as in "(1 day )". Any negative value, not just -1, reads as
// not logging.
TEST(FormatLogCapacity, BuildsTheLinesWithTheirSingularsAndPlurals)
{
    const TextCase cases[] = {
        {"days and hours", 4, 413, "4\tvariables\r\n413\ttotal hours\r\n(17 days 5 hours)"},
        {"one day, the blank kept", 2, 24, "2\tvariables\r\n24\ttotal hours\r\n(1 day )"},
        {"one hour over days", 2, 49, "2\tvariables\r\n49\ttotal hours\r\n(2 days 1 hour)"},
        {"under a day: two lines", 2, 23, "2\tvariables\r\n23\ttotal hours\r\n"},
        {"no variables", 0, 5, "0\tvariables\r\n5\ttotal hours\r\n"},
        {"one variable, no hours", 1, 0, "1\tvariable\r\n0\ttotal hours\r\n"},
        {"one hour", 3, 1, "3\tvariables\r\n1\ttotal hour\r\n"},
        {"not logging", 4, -1, "not logging..."},
        {"negative hours of a reversed area", 4, -4962, "not logging..."},
        {"largest hours", 1, kIntMax, "1\tvariable\r\n2147483647\ttotal hours\r\n(89478485 days 7 hours)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatLogCapacity(c.count, c.hours), QString::fromLatin1(c.text)) << c.name;
}

// Four numbers are needed before there is a text; fewer give an empty optional, which differs from
// "not logging..." at index 0.
TEST(LogCapacityText, NeedsTheAreaAndLimitsTheCountWhereAsked)
{
    // 12C is hexadecimal for 300 variables. The limit of 256 changes the record size as well as
    // the shown count: 517 bytes give 124 hourly records, 605 bytes only 106.
    const LogOptions full = ControllerReplies::parseLogOptions("<1 12C 400 10000 400>");
    // The interval is the index passed in, here 6 for hourly, and not the 1 in the reply.
    EXPECT_EQ(LogCapacityText(full, 6, 256), FormatLogCapacity(256, LogHours(6, 256, 0x400, 0x10000)));
    EXPECT_EQ(LogCapacityText(full, 6), FormatLogCapacity(300, LogHours(6, 300, 0x400, 0x10000)));
    EXPECT_EQ(LogCapacityText(full, 0), QStringLiteral("not logging..."));

    for (const char* reply : {"<1>", "<1 4>", "<1 4 400>", "<OK>"})
        EXPECT_FALSE(LogCapacityText(ControllerReplies::parseLogOptions(reply), 1).has_value()) << reply;
    EXPECT_TRUE(LogCapacityText(ControllerReplies::parseLogOptions("<1 4 400 10000>"), 1).has_value());
}
