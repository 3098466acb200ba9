/*
 * Hands the table of module type 3 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype3.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType3)
