// The zoom and scroll buttons' moves of the view, and how a read of the log moves it.

#include <gtest/gtest.h>

#include "core/history/graphview.h"

#include <string>
#include <vector>

using vireloom::GraphView;

namespace {

enum class Move { ZoomIn, ZoomOut, Scroll };

// One move of a view start .. end over a log of count records. The field steps matters only to
// Scroll, since the zoom moves pass 1 or -1 themselves; refresh is the value the move returns,
// true when the view changed.
struct MoveCase {
    std::string name;
    int start, end, count;
    Move move;
    int steps;
    bool refresh;
    int newStart, newEnd;
};

} // namespace

TEST(GraphViewMoves, ZoomAndScroll)
{
    // Zooming in takes a quarter of the span off each end, 0 .. 40 becoming 10 .. 30; zooming out
    // adds half the span at each end and cuts it at the log's bounds, so 50 .. 99 becomes 26 ..
    // 99. A scroll step is a quarter of the span in whole records, which is 0 for a span of 3.
    // Steps of 100 and -100 mean the end and the start.
    const std::vector<MoveCase> cases = {
        {"zoom in on 9 records does nothing", 20, 29, 100, Move::ZoomIn, 0, false, 20, 29},
        {"zoom in on 40 records leaves 20", 0, 40, 100, Move::ZoomIn, 0, true, 10, 30},
        {"zoom out at the start keeps it", 0, 40, 100, Move::ZoomOut, 0, true, 0, 60},
        {"zoom out at the end stops before the newest", 50, 99, 100, Move::ZoomOut, 0, true, 26, 99},
        {"zoom on a log of one record does nothing", 0, 0, 1, Move::ZoomOut, 0, false, 0, 0},
        {"back from start 3 moves by 3, not 10", 3, 43, 100, Move::Scroll, -1, true, 0, 40},
        {"back at the start does nothing", 0, 40, 100, Move::Scroll, -1, false, 0, 40},
        {"forward by a quarter", 40, 80, 100, Move::Scroll, 1, true, 50, 90},
        {"forward near the end is limited", 55, 97, 100, Move::Scroll, 1, true, 57, 99},
        {"forward at the end does nothing", 59, 99, 100, Move::Scroll, 1, false, 59, 99},
        {"a view of 3 records does not scroll by a quarter", 10, 13, 100, Move::Scroll, 1, false, 10, 13},
        {"to the end keeps the span", 10, 50, 100, Move::Scroll, 100, true, 59, 100},
        {"to the end when there does nothing", 10, 100, 100, Move::Scroll, 100, false, 10, 100},
        {"to the start keeps the span", 30, 70, 100, Move::Scroll, -100, true, 0, 40},
        {"to the start when there does nothing", 0, 40, 100, Move::Scroll, -100, false, 0, 40},
        {"no steps, no move", 30, 70, 100, Move::Scroll, 0, false, 30, 70},
        {"an empty log does not scroll", 0, 0, 0, Move::Scroll, 100, false, 0, 0},
    };
    for (const MoveCase& c : cases) {
        GraphView view;
        view.Set(c.start, c.end);
        const bool refresh = c.move == Move::Scroll    ? view.Scroll(c.steps, c.count)
                             : c.move == Move::ZoomIn ? view.Zoom(1, c.count)
                                                      : view.Zoom(-1, c.count);
        EXPECT_EQ(refresh, c.refresh) << c.name;
        EXPECT_EQ(view.Start(), c.newStart) << c.name;
        EXPECT_EQ(view.End(), c.newEnd) << c.name;
    }
}

TEST(GraphViewMoves, ReadsKeepTheViewInsideTheLog)
{
    struct Case {
        std::string name;
        int start, end, oldCount, newCount, newStart, newEnd;
    };
    // A jump to the end leaves 59 .. 100, one record wider than before; the read that follows
    // brings the end to 99 and so restores the span of 40. When a view at the end follows new
    // records, its start stays and the span grows, here from 39 to 69.
    const std::vector<Case> cases = {
        {"a view at the end follows new records", 60, 99, 100, 130, 60, 129},
        {"a view at the start stays there", 0, 40, 100, 130, 0, 40},
        {"a view in the middle stays put", 20, 60, 100, 130, 20, 60},
        {"the end after a scroll to it is the newest but one", 59, 100, 100, 100, 59, 99},
        {"a log shrunk below the view shows what is left", 500, 900, 1000, 300, 0, 299},
        {"a shrunk log inside the view clamps its end", 100, 900, 1000, 600, 100, 599},
        {"a log shrunk to one record is an empty graph", 10, 50, 100, 1, 0, 0},
        {"an emptied log is an empty graph", 10, 50, 100, 0, 0, 0},
    };
    for (const Case& c : cases) {
        GraphView view;
        view.Set(c.start, c.end);
        // AtStart and AtEnd must be asked against the old count before the view moves. Measured
        // against 130 records, a view ending at 99 would no longer be at the end and would not
        // follow.
        view.Follow(view.AtStart(), view.AtEnd(c.oldCount), c.newCount);
        EXPECT_EQ(view.Start(), c.newStart) << c.name;
        EXPECT_EQ(view.End(), c.newEnd) << c.name;
        EXPECT_EQ(view.Scalable(c.newCount), c.newCount >= 2) << c.name;
    }
}
