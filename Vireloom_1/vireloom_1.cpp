/*
 * Hands the table of module type 1 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype1.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType1)
