#pragma once
// The memory set-up: routes lbase's tile memory and working blocks into the framework's
// memory manager, whose objects may be written to disc while unlocked. Called once by the
// product application before any filter runs.

#include <cstdint>

#include "lbase/lbTypes.h"

void lbSetupMemoryManager();

// The call-backs of the tables it installs; every memory-manager failure is logged with the
// machine's memory sizes, the manager's statistics and a stack trace.
lbError allocTileMemManaged(uint64_t size, void** handle, const char* tag);
lbError lbManagedFree(void* handle);
lbError lbManagedLock(void* handle, int32_t mode, void** memory);
lbError lbManagedUnlock(void* handle);
