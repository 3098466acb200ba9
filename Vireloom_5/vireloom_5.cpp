/*
 * Hands the table of module type 5 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype5.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType5)
