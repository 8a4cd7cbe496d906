/*
 * Hands out lockable image memory blocks as opaque handles, from an allocator held by one
 * process-wide manager that is created on first use. The free functions at the end are the entry
 * points: allocation wraps the allocator's own handle together with that allocator, and lock,
 * unlock and free unwrap it again. The manager builds its default allocator lazily, so a
 * replacement has to be set before the first allocation. Releasing the manager deletes it, and a
 * later call starts over with a new one.
 */
#include "imaging/ManagedImageData.h"

#include <atomic>
#include <new>
#include <utility>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/memory/PooledLockableMemory.h"
#include "common/libs/stdlib/memory/SwitchedLockableMemoryAllocator.h"
#include "common/libs/stdlib/memory/SystemHeapMemoryAllocator.h"
#include "imaging/ImageMemoryHandle.h"

namespace lumo::imaging {

namespace {

// The mutex is never destroyed, so it can still be locked while static objects are being torn
// down.
thread::Mutex& processMutex() {
    static thread::Mutex* s_mutex = new thread::Mutex;
    return *s_mutex;
}

// Read without the mutex on every allocation, lock and unlock; written under it.
std::atomic<ImageMemoryManager*> s_instance{nullptr};

}  // namespace

ImageMemoryManager& ImageMemoryManager::instance() {
    if (ImageMemoryManager* manager = s_instance.load()) {
        return *manager;
    }
    thread::ScopedLock<thread::Mutex> guard(processMutex());
    // Another thread may have created the manager between the first check and the lock, so it is
    // checked again.
    if (!s_instance.load()) {
        s_instance.store(new ImageMemoryManager);
    }
    return *s_instance.load();
}

void ImageMemoryManager::buildAllocator() {
    thread::ScopedLock<thread::Mutex> guard(_mutex);
    buildAllocatorLocked();
}

// Requires _mutex to be held. An allocator that is already present, built or set from outside, is
// kept.
void ImageMemoryManager::buildAllocatorLocked() {
    if (_allocator) {
        return;
    }
    _memoryManager = internal::MemoryManagerInitializer::instance();
    util::SharedPtr<memory::LockableMemoryAllocator> base(
        useManagedImageMemory()
            ? static_cast<memory::LockableMemoryAllocator*>(new ManagedMemoryAllocator)
            : new memory::SystemHeapMemoryAllocator);
    // The pool draws on the same base that the switching allocator gets as its other choice.
    util::SharedPtr<memory::LockableMemoryAllocator> pool(
        new memory::GrowablePoolLockableMemory(base, kPoolSize));
    _allocator = util::SharedPtr<memory::LockableMemoryAllocator>(
        new memory::SwitchedLockableMemoryAllocator<memory::ChooseAllocator>(base, pool));
}

util::SharedPtr<memory::LockableMemoryAllocator> ImageMemoryManager::allocator() {
    ImageMemoryManager& manager = instance();
    thread::ScopedLock<thread::Mutex> guard(manager._mutex);
    manager.buildAllocatorLocked();
    // Set before the caller allocates, so even a failed allocation rules out a later
    // setAllocator().
    manager._somethingWasAllocated = true;
    return manager._allocator;
}

// Still accepted after setPhysicalLimit() or setSwapPath(), which build the default allocator
// without marking anything as allocated; the new one then replaces it.
void ImageMemoryManager::setAllocator(
    const util::SharedPtr<memory::LockableMemoryAllocator>& allocator) {
    ImageMemoryManager& manager = instance();
    thread::ScopedLock<thread::Mutex> guard(manager._mutex);
    if (manager._somethingWasAllocated) {
        LUMO_FAIL("!_somethingWasAllocated");
        LUMO_LOGF(CRITICAL, "The allocator may only be set, if nothing was allocated, yet.");
        return;
    }
    manager._allocator = allocator;
}

void ImageMemoryManager::setPhysicalLimit(uint64_t megabytes) {
    instance().buildAllocator();
    ManagedMemoryAllocator::setPhysicalLimit(megabytes);
}

void ImageMemoryManager::setSwapPath(const text::FastString<char>& path) {
    instance().buildAllocator();
    ManagedMemoryAllocator::setSwapPath(path);
}

void ImageMemoryManager::release() {
    LUMO_LOGF(DEBUG, "Releasing ImageMemoryManager ressources");
    thread::ScopedLock<thread::Mutex> guard(processMutex());
    ImageMemoryManager* manager = s_instance.exchange(nullptr);
    if (!manager) {
        return;
    }
    // Dropped before the check below, so that references held through the allocator no longer
    // count against unique().
    manager->_allocator = util::SharedPtr<memory::LockableMemoryAllocator>();
    // The memory manager is null when no default allocator was built, for example when only
    // setAllocator() supplied one.
    if (manager->_memoryManager && !manager->_memoryManager.unique()) {
        LUMO_FAIL("!_memoryManager || _memoryManager.unique()");
        LUMO_LOGF(CRITICAL, "No further references should be held by now");
    }
    delete manager;
}

namespace {

// The cast is unchecked: only handles from allocateImageMemory() may be passed.
ImageMemoryHandle& owned(memory::LockableMemoryHandle* handle) {
    return *static_cast<ImageMemoryHandle*>(handle);
}

}  // namespace

memory::LockableMemoryHandle* allocateImageMemory(uint64_t numBytes) {
    util::SharedPtr<memory::LockableMemoryAllocator> allocator;
    memory::LockableMemoryHandle* handle = nullptr;
    try {
        allocator = ImageMemoryManager::allocator();
        handle = allocator->alloc(numBytes);
        return handle ? new ImageMemoryHandle(allocator, handle) : nullptr;
    } catch (const std::bad_alloc&) {
        // A non-null handle here means that creating the wrapper failed, so the block is given
        // back before null reports the shortage.
        if (handle) {
            allocator->free(handle);
        }
        return nullptr;
    }
}

void* lockImageMemory(memory::LockableMemoryHandle* handle, bool readOnly) {
    // Going through the recorded owner keeps a block with the allocator that made it, whatever the
    // manager holds by now.
    return handle ? owned(handle).owner->lock(owned(handle).handle, readOnly) : nullptr;
}

void unlockImageMemory(memory::LockableMemoryHandle* handle) {
    if (handle) {
        owned(handle).owner->unlock(owned(handle).handle);
    }
}

void upgradeImageMemoryLock(memory::LockableMemoryHandle* handle) {
    if (handle) {
        ManagedMemoryAllocator::upgradeLock(owned(handle).handle);
    }
}

void freeImageMemory(memory::LockableMemoryHandle* handle) {
    if (handle) {
        ImageMemoryHandle* image = &owned(handle);
        // The block goes first, because the wrapper holds the owner and inner handle needed to
        // free it.
        image->owner->free(image->handle);
        delete image;
    }
}

void setImageMemoryAllocator(const util::SharedPtr<memory::LockableMemoryAllocator>& allocator) {
    ImageMemoryManager::setAllocator(allocator);
}

void setImageMemoryLimit(uint64_t megabytes) {
    ImageMemoryManager::setPhysicalLimit(megabytes);
}

void setImageSwapPath(const text::FastString<char>& path) {
    ImageMemoryManager::setSwapPath(path);
}

void releaseImageMemoryManager() {
    ImageMemoryManager::release();
}

void onImageMemoryShortage() {}

}  // namespace lumo::imaging
