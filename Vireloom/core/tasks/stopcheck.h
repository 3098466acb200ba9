#pragma once

#include <functional>

namespace vireloom {

/// Asked by every wait of the PC tasks: true once the worker thread is to stop.
using StopCheck = std::function<bool()>;

} // namespace vireloom
