#pragma once

#include <QStringList>

namespace vireloom {

/// \brief The program's command line: a token "a" (any case) selects full Control Panel mode.
class CommandLine {
public:
    /// \brief True when the arguments (without the program name), joined by blanks and split at
    /// blanks, "-" and "/", hold the token "a".
    static bool isFullMode(const QStringList& arguments);
};

} // namespace vireloom
