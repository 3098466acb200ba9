#pragma once

namespace vireloom {

/// How the history list's step buttons page through a controller's log. The list shows four records
/// from position p (0 the newest) towards the older ones; "<<" and ">>" step four, or sixteen with Shift.
class HistoryPaging {
public:
    /// The buttons, left and right in each row: "<" ">", "<<" ">>", "|<" ">|".
    enum class Step { Older, Newer, PageOlder, PageNewer, Oldest, Newest };

    static constexpr int kShown = 4;
    static constexpr int kPage = 4;
    static constexpr int kLongPage = 16;

    /// \brief Whether the button can act on a log of that many records shown from position p.
    static bool Enabled(Step step, int records, int position);
    /// \brief The position after the button was pressed (unchanged when it cannot act).
    static int Apply(Step step, int records, int position, bool shift);
};

} // namespace vireloom
