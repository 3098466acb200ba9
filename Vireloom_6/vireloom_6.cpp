/*
 * Hands the table of module type 6 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype6.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType6)
