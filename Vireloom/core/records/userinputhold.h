#pragma once

namespace vireloom {

/// \brief While one lives, the exchanges of the user-interface thread keep painting, timers and
/// posted texts running but hold the user's clicks and keys back until their wait is over.
///
/// A window takes one around work that must not be re-entered from its own buttons, such as
/// reading a graph whose window a click could delete. Holds nest; user-interface thread only.
class UserInputHold {
public:
    UserInputHold();
    ~UserInputHold();
    UserInputHold(const UserInputHold&) = delete;
    UserInputHold& operator=(const UserInputHold&) = delete;

    /// \brief Whether a hold is alive on the calling thread.
    static bool Active();
};

} // namespace vireloom
