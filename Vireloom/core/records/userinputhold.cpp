/*
 * Counts holds per thread, so a nested hold that ends leaves the outer one in force.
 */
#include "userinputhold.h"

namespace vireloom {

namespace {

thread_local int t_holds = 0;

} // namespace

UserInputHold::UserInputHold()
{
    ++t_holds;
}

UserInputHold::~UserInputHold()
{
    --t_holds;
}

bool UserInputHold::Active()
{
    return t_holds > 0;
}

} // namespace vireloom
