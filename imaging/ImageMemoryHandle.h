#pragma once

#include <utility>

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::imaging {

// An image buffer's handle (what `allocateImageMemory` answers) with the allocator that made
// it, which it keeps alive: a worker may still unlock or free its buffer after the shutdown has
// let the manager's allocator go, and an allocator built anew by then knows nothing of it.
class ImageMemoryHandle final : public memory::LockableMemoryHandle {
public:
    ImageMemoryHandle(util::SharedPtr<memory::LockableMemoryAllocator> owner,
                      memory::LockableMemoryHandle* handle)
        : owner(std::move(owner)), handle(handle) {}

    const util::SharedPtr<memory::LockableMemoryAllocator> owner;
    memory::LockableMemoryHandle* const handle;
};

}  // namespace lumo::imaging
