#pragma once

#include <QString>

namespace vireloom {

/// \brief The folder of the event log and the data logs: the "Log folder" setting, or, when that
/// is empty, the user's application data folder (never the file-system root).
class LogFolder {
public:
    /// \brief The folder to use for the setting; the default folder is created when missing.
    static QString resolve(const QString& setting);
    /// \brief The user's application data folder for the program.
    static QString defaultFolder();
    /// \brief The full path of a file in the folder of the setting.
    static QString filePath(const QString& setting, const QString& fileName);
};

} // namespace vireloom
