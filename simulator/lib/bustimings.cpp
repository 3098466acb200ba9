/*
 * Sets one of a controller's bus times by name; a negative time or an unknown name returns false
 * and changes nothing.
 */
#include "bustimings.h"

namespace vireloom::sim {

bool BusTimings::set(const std::string &which, long milliseconds)
{
    if (milliseconds < 0)
        return false;
    const std::chrono::milliseconds time(milliseconds);
    if (which == "rescan")
        rescan = time;
    else if (which == "detect")
        detect = time;
    else if (which == "lists")
        lists = time;
    else
        return false;
    return true;
}

} // namespace vireloom::sim
