/*
 * Hands the table of module type 2 to the shared plugin macro.
 */
#include "moduleplugin.h"
#include "moduletype2.h"

VIRELOOM_MODULE_PLUGIN(vireloom::kModuleType2)
