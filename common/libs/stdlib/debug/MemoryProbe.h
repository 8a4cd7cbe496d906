#pragma once

#include <cstddef>

namespace lumo::debug {

// The memory-pressure probe: allocates and zero-fills blocks of 1 MiB until one block takes
// more than 0.4 seconds or an allocation fails, then releases them all. Under overcommit an
// allocation does not fail before the system runs out of memory, so the probe also stops at
// the physical memory that the system reports free.
void fillMemoryUntilSlow();

// The probe with an explicit ceiling in bytes; returns how many blocks it held at the end.
size_t fillMemoryUntilSlow(size_t limitBytes);

// The free physical memory the system reports, in bytes (never more than all of it).
size_t freePhysicalMemory();

}  // namespace lumo::debug
