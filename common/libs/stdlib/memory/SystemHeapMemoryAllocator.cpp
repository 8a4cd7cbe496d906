/*
 * Serves each request from the process heap through a handle that owns its data. alloc returns
 * both or neither, lock hands out the data pointer, and free deletes both. The mutex covers only
 * reads and changes of a lock state, so alloc and free run without it. When handleOfClass yields
 * null, the call ends without effect.
 */
#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"

#include <new>

namespace lumo::memory {

LockableMemoryHandle* SystemHeapMemoryAllocator::alloc(uint64_t numBytes) {
    MemoryHandle* handle = new (std::nothrow) MemoryHandle;
    if (!handle) {
        return nullptr;
    }
    // Where size_t has 32 bits, a larger request would be cut down by new[] and yield a block that
    // is too small.
    if (numBytes > SIZE_MAX) {
        delete handle;
        return nullptr;
    }
    handle->_data = new (std::nothrow) unsigned char[numBytes];
    if (!handle->_data) {
        delete handle;
        return nullptr;
    }
    handle->_size = numBytes;
    return handle;
}

void SystemHeapMemoryAllocator::free(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    delete[] memHandle->_data;
    delete memHandle;
}

void* SystemHeapMemoryAllocator::lock(LockableMemoryHandle* handle, bool readOnly) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return nullptr;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    // A write lock is exclusive: even a read-only request is reported and gets null, with the
    // state unchanged.
    if (lockstate::isWriteLocked(memHandle->_lockState)) {
        LUMO_FAIL("false");
        return nullptr;
    }
    lockstate::lock(memHandle->_lockState, readOnly);
    return memHandle->_data;
}

void SystemHeapMemoryAllocator::unlock(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    if (!memHandle) {
        return;
    }
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    lockstate::unlock(memHandle->_lockState);
}

uint64_t SystemHeapMemoryAllocator::memoryUsage(LockableMemoryHandle* handle) {
    MemoryHandle* memHandle = handleOfClass<MemoryHandle>(handle);
    // Counts a flat 32 bytes on top of the request, so 100 bytes report 132.
    return memHandle ? memHandle->_size + 32 : 0;
}

}  // namespace lumo::memory
