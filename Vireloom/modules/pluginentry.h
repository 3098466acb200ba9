#pragma once
// A module plug-in's entry point found for a window, with the boxes that tell the user when
// there is none: no plug-in file at all, or a file without the entry point.

#include <QLibrary>
#include <QString>

class QWidget;

namespace vireloom {

class PluginEntry {
public:
    /// \brief The entry point of the type's plug-in, Vireloom_1 standing in for a missing file;
    /// null after the box that says why. \a invalidNote follows the "Invalid DLL." text, "%1" in
    /// it standing for the file the entry point was looked for in.
    static QFunctionPointer Find(QWidget* parent, int typeNumber, const char* entryPoint,
                                 const QString& invalidNote = QString());

    template <typename Function>
    static Function Find(QWidget* parent, int typeNumber, const char* entryPoint, const QString& invalidNote = QString())
    {
        return reinterpret_cast<Function>(Find(parent, typeNumber, entryPoint, invalidNote));
    }
};

} // namespace vireloom
