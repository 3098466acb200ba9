#include "timeoutscale.h"

#include <cmath>
#include <cstdlib>

namespace vireloom {

int scaledTimeoutMs(int timeoutMs)
{
    // Read on every call: it is cheap next to a network wait, and a test may change it.
    const char* text = std::getenv("VIRELOOM_TIMEOUT_SCALE");
    if (!text || !*text)
        return timeoutMs;
    char* end = nullptr;
    const double scale = std::strtod(text, &end);
    if (end == text || !std::isfinite(scale) || scale < 0)
        return timeoutMs;
    return static_cast<int>(std::lround(timeoutMs * scale));
}

} // namespace vireloom
