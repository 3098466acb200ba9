/*
 * Chooses one sentence for the result; the verified flag decides first, and missing and fresh
 * matter only without it.
 */
#include "syncresulttext.h"

namespace vireloom {

namespace {

std::string Count(int count, const char* one, const std::string& many)
{
    // With " new modules", 3 gives "3 new modules"; 1 gives the fixed phrase without a digit.
    return count == 1 ? std::string(one) : std::to_string(count) + many;
}

} // namespace

/// \brief The text the dialog shows beside its list after a synchronisation.
std::string SyncResultText::For(bool verified, int masterCount, int missing, int fresh)
{
    if (verified)
        return masterCount != 0 ? "All I/O modules are verified." : "No I/O module detected.";
    if (missing == 0 && fresh == 0)
        return "No I/O modules detected.";
    const std::string newText = Count(fresh, "One new module", " new modules");
    if (missing == 0)
        return newText + " !";
    if (fresh == 0)
        return Count(missing, "One missing module", " missing modules") + " !";
    // Lower case because it follows "and": 2 fresh and 1 missing give "2 new modules and one
    // missing module !".
    return newText + " and " + Count(missing, "one missing module", " missing modules") + " !";
}

} // namespace vireloom
