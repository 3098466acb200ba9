#include <gtest/gtest.h>

#include "core/protocol/controllerreplies.h"
#include "core/reads/loglayout.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

using vireloom::LogLayout;

namespace {

// The reply of request 34 is hexadecimal; the tests give the numbers in decimal.
std::optional<LogLayout> parse(const std::vector<int64_t>& numbers)
{
    std::string reply = "<";
    for (int64_t n : numbers)
        reply += (n < 0 ? "-" : "") + QString::number(n < 0 ? -n : n, 16).toStdString() + " ";
    reply.back() = '>';
    return LogLayout::fromOptions(vireloom::ControllerReplies::parseLogOptions(reply));
}

LogLayout layoutOf(int64_t flags, int64_t n, int64_t start, int64_t end, int64_t write)
{
    const auto layout = parse({flags, n, start, end, write});
    EXPECT_TRUE(layout);
    return layout.value_or(*parse({0, 0, 0, 1, 0}));
}

} // namespace

TEST(LogLayout, RecordsOfAnOpenLog)
{
    const LogLayout log = layoutOf(0x05, 1, 1024, 65536, 1051);
    EXPECT_EQ(log.recordSize(), 7);
    EXPECT_EQ(log.recordCount(), 3);
    EXPECT_EQ(log.recordAddress(0), 1044);
    EXPECT_EQ(log.recordAddress(2), 1030);
    EXPECT_EQ(log.recordAddress(3), -1);
    EXPECT_EQ(log.recordAddress(-1), -1);
}

TEST(LogLayout, RecordsOfAWrappedLogContinueFromLogEndDownwards)
{
    const LogLayout log = layoutOf(0x85, 1, 1024, 2048, 1030);
    EXPECT_EQ(log.recordCount(), 146);
    EXPECT_EQ(log.recordAddress(0), 2047);
    EXPECT_EQ(log.nextAddress(2047), 1024);
    EXPECT_EQ(log.recordAddress(145), 2047 - 7 * 145);
    // 146 would overlap record 0, since the area is no multiple of the record size.
    EXPECT_EQ(log.recordAddress(146), -1);
    EXPECT_EQ(log.recordAddress(147), -1);
}

TEST(LogLayout, GeometryThatLeavesTheMemoryIsRefused)
{
    const std::vector<std::vector<int64_t>> refused = {
        {0x05, 1, 1024, 65536},          // four numbers
        {0x05, -1, 1024, 65536, 1024},   // negative logged count
        {0x05, 257, 1024, 65536, 1024},  // more values than a record's callers hold
        {0x05, 1, 1024, 70000, 1024},    // end beyond the 64 KB
        {0x05, 1, 2048, 2048, 2048},     // empty area
        {0x05, 1, -4, 2048, 0},          // start below the memory
        {0x05, 1, 1024, 2048, 2049},     // write address after the end
        {0x05, 1, 1024, 2048, 1000},     // write address before the start
    };
    for (const auto& numbers : refused)
        EXPECT_FALSE(parse(numbers)) << numbers.size() << " numbers, n " << numbers[1];
    EXPECT_TRUE(parse({0x85, 256, 0, 65536, 65536}));
}

TEST(LogLayout, PagesOfASpanFollowTheRing)
{
    const LogLayout aligned = layoutOf(0x85, 1, 1024, 4096, 1024);
    EXPECT_EQ(aligned.pagesOfSpan(2040, 7), (std::vector<int>{1}));
    EXPECT_EQ(aligned.pagesOfSpan(2045, 7), (std::vector<int>{1, 2}));
    EXPECT_EQ(aligned.pagesOfSpan(4093, 7), (std::vector<int>{3, 1}));
    // A log end inside a page: the record leaves page 2 at 3000 for log start, in page 1.
    const LogLayout ragged = layoutOf(0x85, 1, 1024, 3000, 1024);
    EXPECT_EQ(ragged.pagesOfSpan(2996, 7), (std::vector<int>{2, 1}));
    EXPECT_EQ(ragged.pagesOfSpan(1500, 5000).size(), 2u) << "a span longer than the ring visits each page once";
}
