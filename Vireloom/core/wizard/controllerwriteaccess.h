#pragma once
// The user's access to a controller before a wizard's dialog that writes to it opens: write values
// and log/program, the passwords asked for where the controller has them.

#include <QString>

namespace vireloom {

class Moorwarden;

class ControllerWriteAccess {
public:
    /// Access levels the wizard's dialogs write with: write values, log and program.
    static constexpr int Levels = 6;

    /// \brief True when both levels are open for record \a index. Otherwise \a failure is what the
    /// user still has to be told: empty when the access check told it (a wrong password, or the
    /// password dialog cancelled), a not-responding text when the controller's passwords could not be
    /// read at all, which the check itself passes over in silence.
    static bool Granted(Moorwarden& records, int index, QString& failure);
};

} // namespace vireloom
