/*
 * Checks which addresses a DiscoveryRange sends to and which senders it accepts, using plain
 * 32-bit addresses and no network. Sending and accepting are separate questions: a broadcast has a
 * single target yet accepts answers from its whole block.
 */
#include <gtest/gtest.h>

#include "core/discovery/discoveryrange.h"

#include <vector>

using vireloom::DiscoveryRange;

namespace {

constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

std::vector<uint32_t> targets(const DiscoveryRange& range, uint32_t pc)
{
    std::vector<uint32_t> out;
    range.forEachTarget(pc, [&](uint32_t a) { out.push_back(a); });
    return out;
}

} // namespace

TEST(DiscoveryRange, SweepSkipsNetworkAddressesAndThePc)
{
    const uint32_t pc = ip(10, 0, 0, 7);
    const auto sent = targets(DiscoveryRange(ip(10, 0, 0, 0), ip(10, 0, 1, 17)), pc);
    // The first block gives .1 to .255 and so does the second, although the range was given as
    // ending at .17: the sweep runs to the end of the last block. The PC's address is the one
    // taken off.
    ASSERT_EQ(sent.size(), 255u + 255u - 1u);
    EXPECT_EQ(sent.front(), ip(10, 0, 0, 1));
    EXPECT_EQ(sent[5], ip(10, 0, 0, 6));
    EXPECT_EQ(sent[6], ip(10, 0, 0, 8));
    EXPECT_EQ(sent[254 - 1], ip(10, 0, 0, 255));
    EXPECT_EQ(sent[254], ip(10, 0, 1, 1));
    EXPECT_EQ(sent.back(), ip(10, 0, 1, 255));
}

TEST(DiscoveryRange, EdgesOfTheSweep)
{
    EXPECT_TRUE(targets(DiscoveryRange(ip(10, 0, 2, 1), ip(10, 0, 1, 255)), 0).empty()) << "start above end";
    // Adding one to the highest address wraps to 0, so a loop testing only "address <= end" would
    // never finish.
    const auto top = targets(DiscoveryRange(ip(255, 255, 255, 250), ip(255, 255, 255, 255)), 0);
    EXPECT_EQ(top.size(), 6u) << "the last address of all ends the sweep";
}

TEST(DiscoveryRange, BroadcastGoesOnceAndIsAnsweredByItsBlock)
{
    const uint32_t pc = ip(127, 31, 7, 1);
    const auto broadcast = DiscoveryRange::broadcastOf(pc);
    EXPECT_TRUE(broadcast.isBroadcast());
    EXPECT_EQ(targets(broadcast, pc), std::vector<uint32_t>{ip(127, 31, 7, 255)});
    EXPECT_TRUE(broadcast.contains(ip(127, 31, 7, 1)));
    EXPECT_TRUE(broadcast.contains(ip(127, 31, 7, 254)));
    EXPECT_FALSE(broadcast.contains(ip(127, 31, 7, 0)));
    EXPECT_FALSE(broadcast.contains(ip(127, 31, 8, 2)));
    EXPECT_FALSE(broadcast.contains(ip(192, 168, 1, 2)));
}

TEST(DiscoveryRange, RangeAcceptsOnlyItsOwnSpan)
{
    const DiscoveryRange range(ip(10, 0, 0, 40), ip(10, 0, 1, 3));
    EXPECT_FALSE(range.isBroadcast());
    EXPECT_FALSE(range.contains(ip(10, 0, 0, 39)));
    EXPECT_TRUE(range.contains(ip(10, 0, 0, 40)));
    // The end was given as .3, but acceptance reaches .255 of that block, matching what the sweep
    // asks.
    EXPECT_TRUE(range.contains(ip(10, 0, 1, 255)));
    EXPECT_FALSE(range.contains(ip(10, 0, 2, 1)));
}
