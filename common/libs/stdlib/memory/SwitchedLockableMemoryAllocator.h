#pragma once

#include <new>

#include "common/libs/stdlib/memory/LockableMemory.h"

namespace lumo::memory {

// The image allocator's rule: a request goes to the second allocator (the pools) when the part
// that does not fill a whole 64 KB step is more than a fifth of it, so small buffers and sizes
// just above a step share pools, and everything else gets memory of its own.
struct ChooseAllocator {
    static bool useSecond(uint64_t numBytes) {
        return static_cast<double>(numBytes % 65536) / static_cast<double>(numBytes) > 0.2;
    }
};

// Sends each request to one of two allocators as `Chooser` decides; it only forwards.
template <class Chooser>
class SwitchedLockableMemoryAllocator : public StackedLockableMemoryAllocator {
public:
    class MemoryHandle : public StackedMemoryHandle {
    public:
        uint64_t _pool = 0;
    };

    SwitchedLockableMemoryAllocator(const util::SharedPtr<LockableMemoryAllocator>& first,
                                    const util::SharedPtr<LockableMemoryAllocator>& second)
        : StackedLockableMemoryAllocator(first), _second(second) {}

    LockableMemoryHandle* alloc(uint64_t numBytes) override {
        MemoryHandle* handle = new (std::nothrow) MemoryHandle;
        if (!handle) {
            return nullptr;
        }
        handle->_pool = Chooser::useSecond(numBytes) ? 2 : 1;
        handle->_baseHandle = allocatorOf(handle)->alloc(numBytes);
        if (!handle->_baseHandle) {
            delete handle;
            return nullptr;
        }
        return handle;
    }

    void free(LockableMemoryHandle* handle) override {
        MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
        if (!memHandle) {
            return;
        }
        allocatorOf(memHandle)->free(memHandle->_baseHandle);
        delete memHandle;
    }

    void* lock(LockableMemoryHandle* handle, bool readOnly) override {
        MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
        return memHandle ? allocatorOf(memHandle)->lock(memHandle->_baseHandle, readOnly) : nullptr;
    }

    void unlock(LockableMemoryHandle* handle) override {
        MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
        if (memHandle) {
            allocatorOf(memHandle)->unlock(memHandle->_baseHandle);
        }
    }

    uint64_t memoryUsage(LockableMemoryHandle* handle) override {
        MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
        return memHandle ? allocatorOf(memHandle)->memoryUsage(memHandle->_baseHandle) : 0;
    }

private:
    LockableMemoryAllocator* allocatorOf(const MemoryHandle* handle) const {
        if (handle->_pool == 2) {
            return _second.get();
        }
        LUMO_ASSERT(handle->_pool == 1);
        return _base.get();
    }

    util::SharedPtr<LockableMemoryAllocator> _second;
};

}  // namespace lumo::memory
