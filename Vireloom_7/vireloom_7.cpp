/*
 * Hands the table of module type 7 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype7.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType7)
