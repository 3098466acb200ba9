/*
 * Hands the table of module type 4 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype4.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType4)
