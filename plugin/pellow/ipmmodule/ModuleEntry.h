#pragma once

#include "plugin/pellow/src/filtermodule/ZuzCalls.h"

// The exports of the control-point filter module, through which the application binds it
// as it would bind a module loaded from a file.
extern "C" {
// Registers the module's filters; each call adds its entries again.
int zuzOpen();
// Unregisters every entry.
void zuzClose();
_zuzFunctions* IPMGETFUNCTIONS();
_zuzFunctions* zuzGetFunctions();
}
