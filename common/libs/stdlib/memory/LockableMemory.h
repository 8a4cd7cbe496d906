#pragma once

#include <cstdint>

#include "common/libs/stdlib/util/SharedPtr.h"

namespace lumo::memory {

// Root of the handles of every lockable allocator. Each allocator accepts only handles of its own
// handle class.
class LockableMemoryHandle {
public:
    virtual ~LockableMemoryHandle() = default;
};

// Memory reached through handles: the bytes of a handle may be touched only between `lock` and
// the matching `unlock`, and the pointer a lock returns is valid only until that unlock. While a
// handle is unlocked the allocator may move its data or take it out of memory.
class LockableMemoryAllocator {
public:
    virtual ~LockableMemoryAllocator() = default;

    // A handle of `numBytes` bytes, or null when memory is short.
    virtual LockableMemoryHandle* alloc(uint64_t numBytes) = 0;
    // Releases the memory and deletes the handle.
    virtual void free(LockableMemoryHandle* handle) = 0;
    // The first byte of the handle's memory, or null when the lock is refused.
    virtual void* lock(LockableMemoryHandle* handle, bool readOnly) = 0;
    virtual void unlock(LockableMemoryHandle* handle) = 0;
    // Bytes the handle holds in memory now, plus the size of the handle itself.
    virtual uint64_t memoryUsage(LockableMemoryHandle* handle) = 0;
};

// An allocator built over another, which lives as long as any allocator over it.
class StackedLockableMemoryAllocator : public LockableMemoryAllocator {
public:
    class StackedMemoryHandle : public LockableMemoryHandle {
    public:
        LockableMemoryHandle* _baseHandle = nullptr;
    };

    explicit StackedLockableMemoryAllocator(const util::SharedPtr<LockableMemoryAllocator>& base)
        : _base(base) {}

protected:
    util::SharedPtr<LockableMemoryAllocator> _base;
};

// The lock state that the allocators keep per handle: 0 unlocked, n > 0 locked n times for
// reading, -1 locked for writing.
namespace lockstate {

inline bool isWriteLocked(int64_t state) {
    return state == -1;
}

inline void lock(int64_t& state, bool readOnly) {
    state = readOnly ? state + 1 : -1;
}

inline void unlock(int64_t& state) {
    state = state == -1 ? 0 : state - 1;
}

}  // namespace lockstate

// The handle as `H`, or null (reported) when it is null or of another allocator.
template <class H>
H* handleOfClass(LockableMemoryHandle* handle) {
    H* typed = dynamic_cast<H*>(handle);
    if (!typed) {
        LUMO_FAIL("dynamic_cast<MemoryHandle*>(handle) != 0");
    }
    return typed;
}

}  // namespace lumo::memory
