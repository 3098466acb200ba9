#pragma once

#include <QString>

namespace vireloom {

/// \brief The Remote I/O window's poll interval: which polls are due and how the combo box shows it.
class RemoteIoPollInterval {
public:
    /// \brief The interval in force: a stored value of 0 or less counts as 60 seconds.
    static int Effective(int storedSeconds);
    /// \brief True when a poll is due at this second of the minute (0..59).
    static bool IsDue(int secondOfMinute, int storedSeconds);
    /// \brief The combo item that shows the interval ("10 sec" … "60 sec"; any other value shows "60 sec").
    static QString ComboText(int storedSeconds);
    /// \brief The interval an item names: its first word as a decimal number, 0 (or none) counting as 60.
    static int FromComboText(const QString& text);
    static QStringList ComboItems();
};

} // namespace vireloom
