// What a LAN scan will do before anything is sent: the range the range dialog yields, the walk
// over it, the sweep's pace, and the order in which the window's identity requests take turns.
#include <gtest/gtest.h>

#include "core/network/inforefreshstate.h"
#include "core/network/scanpacing.h"
#include "core/network/scanrange.h"
#include "core/network/scanwalk.h"

#include <vector>

using namespace vireloom;
using namespace std::chrono_literals;

namespace {

// The first octet lands in the top byte, so numeric order is address order and adding one steps
// across blocks: ip(10, 0, 0, 255) + 1 equals ip(10, 0, 1, 0).
constexpr uint32_t ip(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    return a << 24 | b << 16 | c << 8 | d;
}

// Collects the targets in the order the walker yields them; the loop relies on next() returning
// false at the end of the range.
std::vector<uint32_t> walk(const ScanRange& range, uint32_t pc)
{
    ScanWalk walker(range, pc);
    std::vector<uint32_t> targets;
    uint32_t target = 0;
    while (walker.next(target))
        targets.push_back(target);
    // Has to hold for an empty walk and for one with skipped addresses too, where fewer targets
    // come out than the range spans.
    EXPECT_EQ(walker.walked(), walker.total());
    return targets;
}

} // namespace

TEST(ScanRange, ProposalsAndWhatOkYields)
{
    // Only the block of the PC's address matters: the 37 is replaced by 1 for the start and by 254
    // for the end.
    const ScanRange proposed = ScanRange::proposedFor(ip(192, 168, 1, 37));
    EXPECT_EQ(proposed.start, ip(192, 168, 1, 1));
    EXPECT_EQ(proposed.end, ip(192, 168, 1, 254));
    EXPECT_EQ(ScanRange::proposedFor(0).start, ip(0, 0, 0, 1)) << "a PC without an address";
    EXPECT_EQ(ScanRange::proposedFor(0).end, ip(0, 0, 0, 254));

    struct Case {
        const char* what;
        bool broadcast;
        uint32_t start, end;
        uint32_t wantStart, wantEnd;
    };
    const Case cases[] = {
        {"broadcast with the proposals", true, ip(192, 168, 1, 1), ip(192, 168, 1, 254), ip(192, 168, 1, 255),
         ip(192, 168, 1, 255)},
        {"a range inside one block", false, ip(10, 0, 0, 20), ip(10, 0, 0, 30), ip(10, 0, 0, 20), ip(10, 0, 0, 255)},
        {"a range over three blocks", false, ip(10, 0, 0, 20), ip(10, 0, 2, 7), ip(10, 0, 0, 20), ip(10, 0, 2, 255)},
        {"broadcast with edited addresses", true, ip(10, 1, 2, 3), ip(10, 4, 5, 6), ip(10, 1, 2, 255), ip(10, 4, 5, 255)},
    };
    for (const Case& c : cases) {
        const ScanRange chosen = ScanRange::chosen(c.broadcast, c.start, c.end);
        EXPECT_EQ(chosen.start, c.wantStart) << c.what;
        EXPECT_EQ(chosen.end, c.wantEnd) << c.what;
    }
    EXPECT_FALSE((ScanRange{ip(10, 0, 0, 0), ip(10, 0, 0, 255)}).widerThanOneBlock());
    EXPECT_TRUE((ScanRange{ip(10, 0, 0, 255), ip(10, 0, 1, 255)}).widerThanOneBlock());
    // The count needs 64 bits: in 32 bits, end - start + 1 would wrap to 0 here and look like the
    // reversed range below.
    EXPECT_EQ((ScanRange{0, 0xFFFFFFFFu}).addressCount(), uint64_t{1} << 32);
    EXPECT_EQ((ScanRange{ip(10, 0, 2, 1), ip(10, 0, 1, 255)}).addressCount(), 0u);
}

TEST(ScanWalk, SkipsNetworkAddressesAndThePcAndAlwaysEnds)
{
    const uint32_t pc = ip(10, 0, 0, 7);
    const auto sent = walk({ip(10, 0, 0, 0), ip(10, 0, 1, 255)}, pc);
    // Of 512 addresses the two ending in .0 and the PC's own drop out, which leaves 509. An
    // ASSERT, because the indexing below needs the elements to exist.
    ASSERT_EQ(sent.size(), 255u + 255u - 1u);
    EXPECT_EQ(sent.front(), ip(10, 0, 0, 1));
    EXPECT_EQ(sent[6], ip(10, 0, 0, 8)) << "the PC's own address is skipped";
    // Past the PC's address the index is the last octet minus 2, so .255 sits at 253.
    EXPECT_EQ(sent[253], ip(10, 0, 0, 255));
    EXPECT_EQ(sent[254], ip(10, 0, 1, 1)) << "10.0.1.0 is skipped";
    EXPECT_EQ(sent.back(), ip(10, 0, 1, 255));

    EXPECT_TRUE(walk({ip(10, 0, 2, 1), ip(10, 0, 1, 255)}, pc).empty()) << "a start above the end";
    EXPECT_EQ(walk({ip(127, 0, 0, 250), ip(127, 0, 0, 255)}, ip(127, 0, 0, 1)).size(), 6u);
    // Adding one to the last address wraps to 0 in 32 bits, so the walk cannot detect its end by
    // passing it.
    const auto top = walk({ip(255, 255, 255, 250), 0xFFFFFFFFu}, 0);
    EXPECT_EQ(top, (std::vector<uint32_t>{ip(255, 255, 255, 250), ip(255, 255, 255, 251), ip(255, 255, 255, 252),
                                          ip(255, 255, 255, 253), ip(255, 255, 255, 254), 0xFFFFFFFFu}))
        << "a walk ending at the last address of all ends there";
    EXPECT_EQ(walk({ip(10, 0, 0, 255), ip(10, 0, 0, 255)}, pc), std::vector<uint32_t>{ip(10, 0, 0, 255)}) << "broadcast";
}

TEST(ScanPacing, OneBlockInABurstThenAPaceTheNeighbourTableKeepsUpWith)
{
    // The burst sends four requests per millisecond, the first four at once: by 63 ms that makes 4
    // * 64 = 256.
    EXPECT_EQ(ScanPacing::dueBy(0ms), 4u);
    EXPECT_EQ(ScanPacing::dueBy(63ms), 256u);
    EXPECT_LE(ScanPacing::durationOf(254), 64ms) << "a /24 goes out well under its end-of-scan wait";
    // Past the first block: one request every 4 ms, about 250 a second.
    EXPECT_EQ(ScanPacing::dueBy(64ms + 4000ms) - ScanPacing::dueBy(64ms), 1000u);
    // 256 requests take 64 ms at four per millisecond, and the other 1000 take 4 ms each.
    EXPECT_EQ(ScanPacing::durationOf(256 + 1000), 64ms + 4000ms);
    EXPECT_EQ(ScanPacing::dueBy(-5ms), ScanPacing::dueBy(0ms)) << "a clock stepping back sends nothing extra";
    // Steps of 7 ms hit t = 63 ms, so one of the pairs compares 63 with 64 ms, where the pace
    // changes.
    for (auto t = 0ms; t < 10s; t += 7ms)
        EXPECT_LE(ScanPacing::dueBy(t), ScanPacing::dueBy(t + 1ms));
}

TEST(InfoRefreshState, RequestsTakeTurnsAndRefreshesFold)
{
    using Action = InfoRefreshState::Action;
    InfoRefreshState state;
    // True means the caller runs the action now; false means it is kept until end().
    ASSERT_TRUE(state.tryBegin(Action::Refresh));
    // Three refreshes, two Adds and a Retry arrive while the first refresh waits for its answer.
    EXPECT_FALSE(state.tryBegin(Action::Refresh));
    EXPECT_FALSE(state.tryBegin(Action::Add));
    EXPECT_FALSE(state.tryBegin(Action::Refresh));
    EXPECT_FALSE(state.tryBegin(Action::Retry));
    EXPECT_FALSE(state.tryBegin(Action::Add));
    EXPECT_FALSE(state.tryBegin(Action::Refresh));
    // Each kind comes back once, in the order of its first arrival: three refreshes and two Adds
    // fold into one of each.
    EXPECT_EQ(state.end(), (std::vector<Action>{Action::Refresh, Action::Add, Action::Retry}));
    EXPECT_FALSE(state.running());
    // The first end() handed the waiting actions over, so a second one has nothing left to return.
    EXPECT_TRUE(state.end().empty());

    // What runs next may be overtaken and waits again.
    ASSERT_TRUE(state.tryBegin(Action::Retry));
    // Being returned by end() reserves nothing: here a Retry got in first, so the Add is refused
    // and handed out again by the next end().
    EXPECT_FALSE(state.tryBegin(Action::Add));
    EXPECT_EQ(state.end(), std::vector<Action>{Action::Add});
    EXPECT_TRUE(state.tryBegin(Action::Add));
}
