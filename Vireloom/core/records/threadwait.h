#pragma once

#include "core/protocol/datagramexchange.h"

namespace vireloom {

/// How an exchange started here should wait: the user-interface thread keeps its events turning.
ExchangeWait WaitOfThisThread();

} // namespace vireloom
