#pragma once

#include <cstdint>

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/memory/NewHandler.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "memorymanager/MemoryManager.h"

namespace lumo::imaging {

namespace internal {

// Keeps the memory manager alive while anything uses managed image memory: sets its physical
// limit when created and shuts it down when the last holder lets go. As an out-of-memory
// handler it returns unlocked image memory, 32 MB further down at each call.
class MemoryManagerInitializer : public memory::NewHandler {
public:
    // The live initializer, or a new one.
    static util::SharedPtr<MemoryManagerInitializer> instance();

    MemoryManagerInitializer();
    ~MemoryManagerInitializer() override;

    void handleOutOfMemory() override;
};

}  // namespace internal

// Lockable image memory in the memory manager, so that unlocked buffers can be swapped out.
class ManagedMemoryAllocator : public memory::LockableMemoryAllocator {
public:
    class MemoryHandle : public memory::LockableMemoryHandle {
    public:
        nmHandle _mManagerHandle = nullptr;
        uint64_t _size = 0;
    };

    // How often a lock that failed for lack of memory is retried after the out-of-memory
    // handlers reported success: enough for the manager's own handler to work its way down from
    // a large limit, and an end even when some handler always claims to have helped.
    static constexpr int kMaxLockRetries = 64;

    ManagedMemoryAllocator();

    memory::LockableMemoryHandle* alloc(uint64_t numBytes) override;
    void free(memory::LockableMemoryHandle* handle) override;
    void* lock(memory::LockableMemoryHandle* handle, bool readOnly) override;
    void unlock(memory::LockableMemoryHandle* handle) override;
    uint64_t memoryUsage(memory::LockableMemoryHandle* handle) override;

    // Turns a read lock, held by the caller, on a block of this allocator into a write lock: the
    // block's swap copy is dropped, so it is written out again before its memory is reused. The
    // handle may be one of allocators stacked over this one; blocks of other allocators (the
    // heap, the pools, whose own blocks are always locked for writing) keep no swap copy of their
    // own, and nothing is done for them.
    static void upgradeLock(memory::LockableMemoryHandle* handle);

    // Must come before the first allocation: the swap file keeps the folder it was made in.
    static void setSwapPath(const text::FastString<char>& path);
    static void setPhysicalLimit(uint64_t megabytes);
    static void printStatistics();

private:
    util::SharedPtr<internal::MemoryManagerInitializer> _initializer;
};

}  // namespace lumo::imaging
