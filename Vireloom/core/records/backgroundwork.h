#pragma once

#include <functional>

namespace vireloom {

/// \brief Long work that the user-interface thread must wait for, such as a refresh of every
/// controller: it runs on a thread of its own while the waiting thread keeps painting, its timers
/// and posted events running; the user's clicks and keys wait until it is over, so none can start
/// the same work twice. Called from any other thread, the work simply runs there.
class BackgroundWork {
public:
    /// \brief Runs \a work and returns once it is done.
    static void Run(const std::function<void()>& work);
};

} // namespace vireloom
