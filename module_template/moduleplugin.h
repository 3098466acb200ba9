/*
 * Splits a plug-in into shared static functions that take the module type as an argument and a
 * macro that wraps each of them in an exported function with that type filled in. The class keeps
 * no state between calls. Failure shows in the int result: configure() answers -1, the others 0.
 * Updating rows and changing outputs start from the manager's records, while configuring starts
 * from the text in the caller's buffer.
 */
#pragma once
// The six entry points, written once for every module type. Each plug-in expands
// VIRELOOM_MODULE_PLUGIN with its own description and exports nothing else.

#include "moduletype.h"
#include "vireloomplugin.h"

namespace vireloom {

class ModulePlugin {
public:
    // Counts the terminator: at most 1023 characters of a name are copied back to the caller.
    static constexpr int kConfigurationBufferSize = 1024;

    static int getIoNames(const ModuleType& type, QStringList* names);
    // types16 must have room for kModulePointCount bytes, since that many are zeroed before the
    // type's codes go in.
    static int getIoTypes(const ModuleType& type, unsigned char* types16);
    // For module 3, factory 0 sends "<64 3>" and any other value sends "<65 3>".
    static int resetModule(const char* address, int moduleNumber, int factory);
    // The buffer is both input and output. The module number comes back after Cancel too, so only
    // the buffer tells OK from Cancel.
    static int configure(const ModuleType& type, QWidget* parent, char* configuration1024);
    static int updateList(const ModuleType& type, int controllerIndex, int moduleIndex, QTreeWidget* list,
                          Moorwarden* manager);
    // moduleIndex counts from 0. Both reads must finish before the dialog opens; giving up on
    // either returns 0.
    static int changeOutput(const ModuleType& type, int controllerIndex, int moduleIndex, QWidget* parent,
                            Moorwarden* manager);
};

}  // namespace vireloom

// The argument is pasted into each wrapper and evaluated at every call, so it must name an object
// that is visible here and lives as long as the plug-in. The function names are fixed, which
// allows one expansion per binary.
#define VIRELOOM_MODULE_PLUGIN(type)                                                                        \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoNames(QStringList* names)                                   \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::getIoNames(type, names);                                           \
    }                                                                                                       \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoTypes(unsigned char* types16)                               \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::getIoTypes(type, types16);                                         \
    }                                                                                                       \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ResetModule(const char* address, int moduleNumber, int factory)  \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::resetModule(address, moduleNumber, factory);                       \
    }                                                                                                       \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_Configure(QWidget* parent, char* configuration1024)              \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::configure(type, parent, configuration1024);                        \
    }                                                                                                       \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_UpdateList(int controllerIndex, int moduleIndex, QTreeWidget* list, \
                                                      ::vireloom::Moorwarden* manager)                      \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::updateList(type, controllerIndex, moduleIndex, list, manager);     \
    }                                                                                                       \
    VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ChangeOutput(int controllerIndex, int moduleIndex, QWidget* parent, \
                                                        ::vireloom::Moorwarden* manager)                    \
    {                                                                                                       \
        return ::vireloom::ModulePlugin::changeOutput(type, controllerIndex, moduleIndex, parent, manager); \
    }
