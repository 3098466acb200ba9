#pragma once

#include "core/protocol/datagramexchange.h"

namespace vireloom {

/// How an exchange started here should wait: the user-interface thread keeps its events turning,
/// holding the user's input back while a UserInputHold lives.
ExchangeWait WaitOfThisThread();

} // namespace vireloom
