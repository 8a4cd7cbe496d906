#pragma once

#include <cstddef>

#include "common/libs/stdlib/container/Allocators.h"

namespace lumo::debug {

// Memory for the debugging tables (traced blocks, symbol cache, shared-object registry) that
// must not itself be traced: the C allocator, retried through the installed new-handler.
struct UntracedAllocator {
    // Throws std::bad_alloc when the C allocator fails and no new-handler is installed.
    static void* untracedMalloc(size_t size);
    static void untracedFree(void* memory);
};

// The allocator record over UntracedAllocator, for HashMap tables; its user word points to
// the record itself.
const container::CustomAllocator* getUntracedAllocator();

}  // namespace lumo::debug
