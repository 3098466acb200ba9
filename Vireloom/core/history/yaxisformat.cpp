/*
 * Derives the dialog's enabled controls from its options and sorts a change into a refresh or a
 * rescale.
 */
#include "yaxisformat.h"

namespace vireloom {

YAxisFormat::Enabling YAxisFormat::Enabled() const
{
    Enabling enabling;
    enabling.ignoreOutliers = options.autoScale;
    enabling.range = !options.autoScale;
    enabling.filterKinds = options.filter;
    enabling.factorTyping = options.filter && options.filterKind == GraphOptions::FilterSmooth;
    return enabling;
}

YAxisFormat::Apply YAxisFormat::ApplyKind(const GraphOptions& before, const GraphOptions& after)
{
    // The factor is compared only when smoothing is on afterwards; a switch to smoothing already
    // shows in the filter kind.
    const bool changed = before.ignoreOutliers != after.ignoreOutliers || before.filterKind != after.filterKind
                         || (after.filterKind == GraphOptions::FilterSmooth && before.factor != after.factor);
    return changed ? Apply::Refresh : Apply::Rescale;
}

} // namespace vireloom
