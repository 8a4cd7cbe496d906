#pragma once

#include <cstdint>
#include <new>

#include "common/libs/stdlib/debug/Log.h"
#include "common/libs/stdlib/memory/LockableMemory.h"
#include "common/libs/stdlib/text/FastString.h"
#include "common/libs/stdlib/thread/Mutex.h"
#include "common/libs/stdlib/util/SharedPtr.h"
#include "common/libs/stdlib/util/SharedPtrCount.h"
#include "common/libs/stdlib/util/WeakSharedPtr.h"
#include "imaging/ImageData.h"
#include "imaging/ImageMemory.h"
#include "imaging/ManagedMemoryAllocator.h"

namespace lumo::imaging {

// The process-wide owner of the image allocator; its base allocator is the swap-capable one
// while useManagedImageMemory() is on when it is built, the plain heap otherwise: small and uneven
// requests share 4 MB pools, everything else goes straight to the base allocator.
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
    // The caller holds `_mutex`.
    void buildAllocatorLocked();

    thread::Mutex _mutex;
    bool _somethingWasAllocated = false;
    util::SharedPtr<memory::LockableMemoryAllocator> _allocator;
    util::SharedPtr<internal::MemoryManagerInitializer> _memoryManager;
};

// Null when the image allocator has no memory for the request.
memory::LockableMemoryHandle* allocateImageMemory(uint64_t numBytes);
void* lockImageMemory(memory::LockableMemoryHandle* handle, bool readOnly);
void unlockImageMemory(memory::LockableMemoryHandle* handle);
// Turns a read lock of the handle, held by the caller, into a write lock.
void upgradeImageMemoryLock(memory::LockableMemoryHandle* handle);
void freeImageMemory(memory::LockableMemoryHandle* handle);

// The application's settings of the image memory, over ImageMemoryManager.
void setImageMemoryAllocator(const util::SharedPtr<memory::LockableMemoryAllocator>& allocator);
void setImageMemoryLimit(uint64_t megabytes);
void setImageSwapPath(const text::FastString<char>& path);
void releaseImageMemoryManager();
// Called when a read-back from the GPU ran out of memory; nothing to do here.
void onImageMemoryShortage();

// An image whose pixels live in one block of the image allocator. The block has an address only
// while locked: lock() hands out one ImageData over it, shared by all current users, and the
// block is unlocked (and may be swapped out) when the last of them lets go.
template <typename T, int N>
class ManagedImageData {
public:
    using Ptr = util::SharedPtr<ManagedImageData>;
    using DataPtr = util::SharedPtr<ImageData<T, N>>;

    ManagedImageData(const ManagedImageData&) = delete;
    ManagedImageData& operator=(const ManagedImageData&) = delete;

    ~ManagedImageData() { freeImageMemory(_handle); }

    // The pixel contents are undefined until first written.
    static Ptr create(int32_t width, int32_t height) {
        const uint64_t stride = ImageData<T, N>::rowStride(width);
        memory::LockableMemoryHandle* handle =
            allocateImageMemory(stride * static_cast<uint64_t>(height) * sizeof(T));
        if (!handle) {
            LUMO_LOGF(ERROR, "Memory manager error: could not allocate the required space");
            throw std::bad_alloc();
        }
        auto* self = new ManagedImageData(width, height, stride, handle);
        auto* count = new util::SharedPtrCount(util::Function0<void>([self] { delete self; }));
        // The count block starts with the one reference that `owner` adopts.
        Ptr owner(self, count);
        util::SharedPtrCount::releaseRef(count);
        self->_selfRef = owner;
        return owner;
    }

    // `readContents` false is write access. Both restore contents that were swapped out; read
    // access to a block never written fails. Throws std::bad_alloc when the block cannot be
    // locked, recording no view. A writer joining a view that readers locked upgrades the lock,
    // so that the block is written out again before its memory is reused.
    DataPtr lock(bool readContents) {
        thread::ScopedLock<thread::Mutex> guard(_mutex);
        if (DataPtr view = _view.lock()) {
            upgradeFor(readContents);
            return view;
        }
        // A view whose last user has just let go keeps the block locked until its releaser has
        // run; a new view takes that lock over instead of locking the block a second time.
        const bool locking = _views == 0;
        void* address = locking ? lockImageMemory(_handle, readContents) : _address;
        if (!address) {
            throw std::bad_alloc();
        }
        if (locking) {
            _writeLocked = !readContents;
        } else {
            upgradeFor(readContents);
        }
        ImageData<T, N>* image = nullptr;
        util::SharedPtrCount* count = nullptr;
        try {
            image = new ImageData<T, N>(_width, _height, static_cast<T*>(address), _stride, false);
            // The view keeps this object alive, so the block outlives every view over it.
            Ptr owner = _selfRef.lock();
            count = new util::SharedPtrCount(
                util::Function0<void>([image, owner] { owner->releaseView(image); }));
        } catch (...) {
            delete image;
            if (locking) {
                unlockImageMemory(_handle);
            }
            throw;
        }
        _address = address;
        ++_views;
        DataPtr view(image, count);
        util::SharedPtrCount::releaseRef(count);
        _view = view;
        return view;
    }

    int32_t width() const { return _width; }
    int32_t height() const { return _height; }
    uint64_t stride() const { return _stride; }

private:
    ManagedImageData(int32_t width, int32_t height, uint64_t stride,
                     memory::LockableMemoryHandle* handle)
        : _handle(handle), _width(width), _height(height), _stride(stride) {}

    void upgradeFor(bool readContents) {
        if (!readContents && !_writeLocked) {
            upgradeImageMemoryLock(_handle);
            _writeLocked = true;
        }
    }

    // The block is unlocked with the last view over it.
    void releaseView(ImageData<T, N>* image) {
        thread::ScopedLock<thread::Mutex> guard(_mutex);
        delete image;
        if (--_views == 0) {
            _address = nullptr;
            _writeLocked = false;
            unlockImageMemory(_handle);
        }
    }

    util::WeakSharedPtr<ManagedImageData> _selfRef;
    thread::Mutex _mutex;
    util::WeakSharedPtr<ImageData<T, N>> _view;
    // Views whose releaser has not run yet, and the address they share while there are any.
    int _views = 0;
    void* _address = nullptr;
    // Whether the block's lock is one for writing.
    bool _writeLocked = false;
    memory::LockableMemoryHandle* _handle;
    int32_t _width;
    int32_t _height;
    uint64_t _stride;
};

}  // namespace lumo::imaging
