#pragma once
// Where a template keeps a module's settings: a work file named after the template and the module,
// in the given folder. The module name is the user's text: only letters, digits, "-" and "_" of it
// reach the file name, so no name can lead the file out of its folder.

#include <QString>

namespace vireloom {

class WorkFilePath {
public:
    /// \brief "<folder>/<template file's base name>_<module name>.cwt"; empty when the module name
    /// has no character that may stand in a file name.
    static QString For(const QString& folder, const QString& templatePath, const QString& moduleName);
};

} // namespace vireloom
