#pragma once

#include <optional>

class QWidget;

namespace vireloom {

class Controller;
class Moorwarden;

/// \brief The writes of one program parameter from the Process window and the peek dialog, under
/// the wait cursor, with the boxes that tell a refused or unanswered write or read-back.
class ParameterModify {
public:
    /// \brief Writes \a value (its 16 bits) as parameter \a position; false after telling the user.
    static bool Write(QWidget* owner, Moorwarden& manager, Controller& controller, int position, int value);
    /// \brief Writes, then reads the parameter back: the value the controller holds, or nothing
    /// after telling the user (the write stands when only the read-back failed).
    static std::optional<int> WriteAndReadBack(QWidget* owner, Moorwarden& manager, Controller& controller,
                                               int position, int value);
};

} // namespace vireloom
