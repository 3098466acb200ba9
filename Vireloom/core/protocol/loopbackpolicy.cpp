#include "loopbackpolicy.h"

#include <cstdlib>
#include <cstring>

namespace vireloom {

bool LoopbackPolicy::permits(uint32_t ipv4Address)
{
    return !active() || (ipv4Address >> 24) == 127;
}

bool LoopbackPolicy::active()
{
    const char* flag = std::getenv("VIRELOOM_LOOPBACK_ONLY");
    return flag && std::strcmp(flag, "1") == 0;
}

} // namespace vireloom
