#pragma once

#include <cstdint>

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "imaging/ManagedMemoryAllocator.h"

namespace lumo::imaging {

// Whether image buffers come from the swap-capable memory manager (true, the default) or from
// the plain heap. Read when the image allocator is built.
extern bool useManagedImageMemory;

// The process-wide owner of the image allocator: small and uneven requests share 4 MB pools,
// everything else goes straight to the base allocator.
class ImageMemoryManager {
public:
    static constexpr uint64_t kPoolSize = 4194304;

    // Builds the allocator when needed and marks that something was allocated.
    static util::SharedPtr<memory::LockableMemoryAllocator> allocator();
    // Replaces the image allocator; refused once something was allocated.
    static void setAllocator(const util::SharedPtr<memory::LockableMemoryAllocator>& allocator);
    static void setPhysicalLimit(uint64_t megabytes);
    static void setSwapPath(const text::FastString<char>& path);
    // Lets the allocator go; the memory manager ends with it when no image buffer is left.
    static void release();

private:
    ImageMemoryManager() = default;

    static ImageMemoryManager& instance();
    void buildAllocator();

    thread::Mutex _mutex;
    bool _somethingWasAllocated = false;
    util::SharedPtr<memory::LockableMemoryAllocator> _allocator;
    util::SharedPtr<internal::MemoryManagerInitializer> _memoryManager;
};

// Null when the image allocator has no memory for the request.
memory::LockableMemoryHandle* allocateImageMemory(uint64_t numBytes);
void* lockImageMemory(memory::LockableMemoryHandle* handle, bool readOnly);
void unlockImageMemory(memory::LockableMemoryHandle* handle);
void freeImageMemory(memory::LockableMemoryHandle* handle);

}  // namespace lumo::imaging
