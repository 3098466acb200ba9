#pragma once
// Finds the module plug-in of a module type and one of its entry points. A plug-in is the shared
// library "Vireloom_<type>.so" in the plug-in folder, loaded from that absolute path only, and kept
// loaded once loaded (unloading Qt code is unsafe). A missing file or entry point is looked for
// again on every call, so a plug-in installed later is found.

#include <QLibrary>
#include <QString>

#include <string>

namespace vireloom {

class PluginBinding {
public:
    enum class Status { Found, NoFile, NoEntryPoint };

    struct Entry {
        QFunctionPointer function = nullptr;
        Status status = Status::NoFile;
        std::string fileName; ///< the file the entry point was looked for in (the fallback, when taken)
    };

    /// "Vireloom_<type>.so".
    static std::string FileName(int typeNumber);
    /// VIRELOOM_PLUGIN_DIR when set, else the folder of the executable.
    static QString Folder();
    /// The entry point of the type's plug-in; with fallback, Vireloom_1 stands in for a file that
    /// does not load.
    static Entry Resolve(int typeNumber, const char* entryPoint, bool fallback);

    template <typename Function>
    static Function Find(int typeNumber, const char* entryPoint, bool fallback)
    {
        return reinterpret_cast<Function>(Resolve(typeNumber, entryPoint, fallback).function);
    }

private:
    static QLibrary* Load(const std::string& fileName);
};

} // namespace vireloom
