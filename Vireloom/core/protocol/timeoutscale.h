#pragma once

namespace vireloom {

/// \brief How long a protocol wait lasts: the constant of the call site times VIRELOOM_TIMEOUT_SCALE
/// (default 1), so that tests run the failure paths in milliseconds.
int scaledTimeoutMs(int timeoutMs);

} // namespace vireloom
