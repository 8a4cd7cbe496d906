#pragma once

#include <list>
#include <memory>

#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/thread/Mutex.h"

namespace lumo::memory {

// One block of `poolSize` bytes from the allocator below, carved into pieces in address order.
// New pieces are only taken at the end; gaps left by freed pieces are closed by moving the later
// pieces down once they reach a fifth of the pool and no piece is locked. Not thread-safe on its
// own: GrowablePoolLockableMemory serialises every call.
class SimpleFitFixedPoolLockableMemory : public StackedLockableMemoryAllocator {
public:
    class FixedPoolMemoryHandle;

    struct UsedEntry {
        FixedPoolMemoryHandle* handle;
    };
    using UsedList = std::list<UsedEntry>;

    class FixedPoolMemoryHandle : public LockableMemoryHandle {
    public:
        uint64_t _offset = 0;
        // The request plus 64 bytes, so that the data can start on a 64-byte boundary.
        uint64_t _size = 0;
        int64_t _lockState = 0;
        UsedList::iterator _iter;
    };

    class MemoryHandle : public FixedPoolMemoryHandle {};

    SimpleFitFixedPoolLockableMemory(const util::SharedPtr<LockableMemoryAllocator>& base,
                                     uint64_t poolSize);
    ~SimpleFitFixedPoolLockableMemory() override;

    LockableMemoryHandle* alloc(uint64_t numBytes) override;
    void free(LockableMemoryHandle* handle) override;
    void* lock(LockableMemoryHandle* handle, bool readOnly) override;
    void unlock(LockableMemoryHandle* handle) override;
    uint64_t memoryUsage(LockableMemoryHandle* handle) override;

    uint64_t freePtrOffset() const { return _freePtrOffset; }
    uint64_t freedBytes() const { return _freedBytes; }
    bool needsCompaction() const { return _needsCompaction; }

private:
    void compact();
    unsigned char* dataAddress(unsigned char* poolBase, uint64_t offset) const;

    uint64_t _freePtrOffset = 0;
    bool _needsCompaction = false;
    UsedList _usedList;
    // Last piece of the gap-free prefix of the pool, or the end when there is none.
    UsedList::iterator _compactAreaItr;
    uint64_t _freedBytes = 0;
    uint64_t _lockCount = 0;
    LockableMemoryHandle* _poolHandle;
    uint64_t _poolSize;
    unsigned char* _poolBase = nullptr;
};

// Fixed pools of `poolSize` bytes, created when no pool has room and deleted when their last
// piece is freed. Every call is serialised by one mutex.
class GrowablePoolLockableMemory : public StackedLockableMemoryAllocator {
public:
    class MemoryHandle : public StackedMemoryHandle {
    public:
        SimpleFitFixedPoolLockableMemory* _poolEntry = nullptr;
    };

    GrowablePoolLockableMemory(const util::SharedPtr<LockableMemoryAllocator>& base,
                               uint64_t poolSize);
    ~GrowablePoolLockableMemory() override;

    LockableMemoryHandle* alloc(uint64_t numBytes) override;
    void free(LockableMemoryHandle* handle) override;
    void* lock(LockableMemoryHandle* handle, bool readOnly) override;
    void unlock(LockableMemoryHandle* handle) override;
    uint64_t memoryUsage(LockableMemoryHandle* handle) override;

    size_t poolCount();

private:
    thread::Mutex _mutex;
    std::list<std::unique_ptr<SimpleFitFixedPoolLockableMemory>> _pools;
    uint64_t _poolSize;
};

}  // namespace lumo::memory
