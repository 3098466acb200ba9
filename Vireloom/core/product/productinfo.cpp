#include "productinfo.h"
