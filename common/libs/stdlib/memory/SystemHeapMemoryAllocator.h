/*
 * Declares an allocator whose handles carry their own data pointer, size and lock state, while the
 * allocator itself holds just the mutex.
 */
#pragma once

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::memory {

// Lockable memory on the general-purpose heap; the data never moves.
class SystemHeapMemoryAllocator : public LockableMemoryAllocator {
public:
    class MemoryHandle : public LockableMemoryHandle {
    public:
        // Owned by the handle and released with delete[] in free; lock returns this same address
        // each time.
        unsigned char* _data = nullptr;
        uint64_t _size = 0;
        int64_t _lockState = 0;
    };

    SystemHeapMemoryAllocator() = default;

    LockableMemoryHandle* alloc(uint64_t numBytes) override;
    void free(LockableMemoryHandle* handle) override;
    void* lock(LockableMemoryHandle* handle, bool readOnly) override;
    void unlock(LockableMemoryHandle* handle) override;
    uint64_t memoryUsage(LockableMemoryHandle* handle) override;

private:
    // Guards _lockState of every handle of this allocator, not the bytes behind them.
    thread::Mutex _mutex;
};

}  // namespace lumo::memory
