#pragma once

#include "common/libs/stdlib-classic/container/HashMap.h"

#include <cstddef>

namespace lumo {
namespace debug {

// Memory for the debugging tables that bypasses any observed allocator.
struct UntracedAllocator {
    // malloc; on failure the new-handler runs and the call is retried, or
    // std::bad_alloc is thrown when there is no handler.
    static void* untracedMalloc(std::size_t size);
    static void untracedFree(void* pointer);
};

container::CustomAllocator* getUntracedAllocator();

}  // namespace debug
}  // namespace lumo
