/*
 * Moves a four-record window over a log by plain arithmetic, holding no state. Single and page
 * steps are taken whole or not at all; Oldest and Newest jump straight to an end.
 */
#include "historypaging.h"

#include <algorithm>

namespace vireloom {

bool HistoryPaging::Enabled(Step step, int records, int position)
{
    switch (step) {
    case Step::Older:
    case Step::Oldest:
        return position < records - kShown;
    case Step::Newer:
    case Step::Newest:
        return position > 0;
    case Step::PageOlder:
        // With 10 records, position 2 passes (2 <= 10 - 4 - 4) and the step shows records 6 to 9.
        return position <= records - kShown - kPage;
    case Step::PageNewer:
        return position >= kPage;
    }
    return false;
}

int HistoryPaging::Apply(Step step, int records, int position, bool shift)
{
    // The bounds below use this same page, so a step of 16 that does not fit leaves the position
    // alone.
    const int page = shift ? kLongPage : kPage;
    switch (step) {
    case Step::Older:
        return position < records - kShown ? position + 1 : position;
    case Step::Newer:
        return position > 0 ? position - 1 : position;
    case Step::PageOlder:
        return position <= records - kShown - page ? position + page : position;
    case Step::PageNewer:
        return position >= page ? position - page : position;
    case Step::Oldest:
        // A log shorter than the list has no older page: its oldest records show from the newest on.
        return std::max(records - kShown, 0);
    case Step::Newest:
        return 0;
    }
    return position;
}

} // namespace vireloom
