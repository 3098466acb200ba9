#include "faults.h"

namespace vireloom::sim {

/*! \brief True when a knob with \a count still acts, using up one of its requests. */
bool Faults::take(int &count)
{
    if (count == 0)
        return false;
    if (count > 0)
        --count;
    return true;
}

} // namespace vireloom::sim
