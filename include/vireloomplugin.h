#pragma once
// The six entry points every module plug-in "Vireloom_<type>.so" exports, and nothing else.
// The program resolves them by these plain names; the plug-ins read the records through the
// network manager pointer and never write them.

#include <QtGlobal>

#include <QtContainerFwd> // QStringList is an alias in Qt 6: it cannot be declared as a class
class QTreeWidget;
class QWidget;

namespace vireloom {
class Moorwarden;
}

#if defined(VIRELOOM_PLUGIN_LIBRARY)
#define VIRELOOM_PLUGIN_EXPORT extern "C" __attribute__((visibility("default")))
#else
#define VIRELOOM_PLUGIN_EXPORT extern "C"
#endif

/// One name per point of the module type, in point order; 0 for a null pointer, else 1.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoNames(QStringList* names);
/// The 16 point-type codes (10 beeper and relays, 9 digital inputs of types 2 and 3, 1 others); 0 for null.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_GetIoTypes(unsigned char* types16);
/// Sends reset (64) or factory reset (65); 1 when the controller answered.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ResetModule(const char* address, int moduleNumber, int factory);
/// Runs the module's property sheet from the 1024-character configuration string buffer; on return
/// the buffer holds the module's new name (OK) or is empty. Result: the module number.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_Configure(QWidget* parent, char* configuration1024);
/// Draws or refreshes the module's rows in the Remote I/O list; the row after its block, 0 for null.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_UpdateList(int controllerIndex, int moduleIndex, QTreeWidget* list,
                                                  vireloom::Moorwarden* manager);
/// Runs the change-outputs dialog for a module; 1 when it ran.
VIRELOOM_PLUGIN_EXPORT int VireloomDLL_ChangeOutput(int controllerIndex, int moduleIndex, QWidget* parent,
                                                    vireloom::Moorwarden* manager);

using VireloomGetIoNamesFn = int (*)(QStringList*);
using VireloomGetIoTypesFn = int (*)(unsigned char*);
using VireloomResetModuleFn = int (*)(const char*, int, int);
using VireloomConfigureFn = int (*)(QWidget*, char*);
using VireloomUpdateListFn = int (*)(int, int, QTreeWidget*, vireloom::Moorwarden*);
using VireloomChangeOutputFn = int (*)(int, int, QWidget*, vireloom::Moorwarden*);
