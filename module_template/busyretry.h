#pragma once

#include "userprompts.h"

#include <functional>

namespace vireloom {

/// A read that a busy controller may refuse: five sends per series, then the user decides.
class BusyRetry {
public:
    static constexpr int kSendsPerSeries = 5;

    /// \brief Runs read until it gives a non-zero result; false once the user gives up.
    static bool untilDone(const std::function<int()>& read, UserPrompts& prompts);
};

}  // namespace vireloom
