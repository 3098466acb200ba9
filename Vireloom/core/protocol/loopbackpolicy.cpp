/*
 * Limits traffic to loopback only when the variable is exactly "1", reading the environment afresh
 * on each call.
 */
#include "loopbackpolicy.h"

#include <cstdlib>
#include <cstring>

namespace vireloom {

bool LoopbackPolicy::loopbackOnly()
{
    const char* flag = std::getenv("VIRELOOM_LOOPBACK_ONLY");
    return flag && std::strcmp(flag, "1") == 0;
}

bool LoopbackPolicy::permits(uint32_t ipv4Address)
{
    return !loopbackOnly() || (ipv4Address >> 24) == 127;
}

} // namespace vireloom
