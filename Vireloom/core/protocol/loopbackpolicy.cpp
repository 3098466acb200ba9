#include "loopbackpolicy.h"

#include <cstdlib>
#include <cstring>

namespace vireloom {

bool LoopbackPolicy::permits(uint32_t ipv4Address)
{
    const char* flag = std::getenv("VIRELOOM_LOOPBACK_ONLY");
    if (!flag || std::strcmp(flag, "1") != 0)
        return true;
    return (ipv4Address >> 24) == 127;
}

} // namespace vireloom
