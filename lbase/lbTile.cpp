/*
 * Creates, locks and frees tiles whose memory is reached through four callbacks. Creation settles
 * the strides, derives the byte size from them, asks the allocator for that much and copies the
 * callbacks into the tile, so replacing the process-wide allocator leaves existing tiles on their
 * own. A tile's data pointer is set by its first lock and cleared by its last unlock; in between,
 * locks are counted.
 */
#include <cstdlib>
#include <cstring>
#include <new>

#include "lbase/lbTile.h"

namespace {

lbError heapAllocate(uint64_t size, void*, void** handle, uint64_t) {
    // malloc(0) may return a non-null pointer, so size 0 is refused explicitly.
    void* memory = size > 0 ? std::malloc(size) : nullptr;
    if (!memory) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *handle = memory;
    return LB_ERROR_NONE;
}

lbError heapRelease(void* handle) {
    std::free(handle);
    return LB_ERROR_NONE;
}

lbError heapLock(void* handle, int32_t, void** memory) {
    *memory = handle;
    return LB_ERROR_NONE;
}

lbError nothingToDo(void*) {
    return LB_ERROR_NONE;
}

lbError viewAllocate(uint64_t, void*, void**, uint64_t) {
    return LB_ERROR_OUT_OF_MEMORY;
}

const lbTileAllocator kHeapAllocator = {heapAllocate, heapRelease, heapLock, nothingToDo};

lbTileAllocator s_allocator = kHeapAllocator;
void* s_userArg = nullptr;

// A tile's memory is addressed with 32-bit strides; larger tiles belong in tile sets.
constexpr int64_t kMaxTileBytes = int64_t(1) << 31;

}  // namespace

// Zero has a meaning in each place: lbSetDefaultStrides fills strides of 0, lbReleaseTile skips a
// null release, and lockCount 0 makes the next lock call the callback.
void lbResetTile(lbTile* tile) {
    std::memset(tile, 0, sizeof *tile);
}

void lbResetTileSet(lbTileSet* set) {
    std::memset(set, 0, sizeof *set);
}

int32_t lbResetImage(lbImage* image) {
    const int32_t kind = image->kind;
    if (kind == LB_IMAGE_TILE) {
        lbResetTile(&image->tile);
    } else if (kind == LB_IMAGE_TILESET) {
        lbResetTileSet(&image->tileSet);
    }
    image->kind = 0;
    return kind;
}

// For a tile over memory it does not own: release does nothing, and lock hands userData back as
// the base address, so userData must point at the memory itself.
lbError lbInitViewCallbacks(lbTile* tile) {
    tile->allocate = viewAllocate;
    tile->release = nothingToDo;
    tile->lock = heapLock;
    tile->unlock = nothingToDo;
    return LB_ERROR_NONE;
}

void lbSetTileAllocator(const lbTileAllocator* allocator, void* userArg) {
    s_allocator = *allocator;
    s_userArg = userArg;
}

void lbSetDefaultTileAllocator() {
    s_allocator = kHeapAllocator;
}

lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails details,
                     lbBitmapFormat format, lbTile** tile, uint64_t rowAlignment) {
    return lbCreateTileWithAllocator(rect, sampleType, details, format, tile, &s_allocator,
                                     s_userArg, rowAlignment);
}

lbError lbCreateTileWithAllocator(const lbRect* rect, lbSampleType sampleType,
                                  lbChannelDetails details, lbBitmapFormat format, lbTile** tile,
                                  const lbTileAllocator* allocator, void* userArg,
                                  uint64_t rowAlignment) {
    if (!rect || !tile || !allocator) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (details < 0x10000) {
        return LB_ERROR_CHANNEL_MISMATCH;
    }
    if (rect->width <= 0 || rect->height <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lbTile* created = new (std::nothrow) lbTile;
    if (!created) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbResetTile(created);
    created->rect = *rect;
    created->sampleType = sampleType;
    created->channelDetails = details;
    lbError rc = lbSetDefaultStrides(created, format, rowAlignment);
    const int64_t size = rc == LB_ERROR_NONE ? lbGetTileMemSize(created) : 0;
    // Strides can fit 32 bits while the whole does not: 50000 x 50000 interleaved one-byte samples
    // of one channel have a row stride of 50000 but need 2500000000 bytes.
    if (rc == LB_ERROR_NONE && (size <= 0 || size >= kMaxTileBytes)) {
        rc = LB_ERROR_INVALID_ARGUMENT;
    }
    if (rc == LB_ERROR_NONE) {
        rc = allocator->allocate(uint64_t(size), userArg, &created->userData, rowAlignment);
        if (rc == LB_ERROR_NONE && !created->userData) {
            rc = LB_ERROR_OUT_OF_MEMORY;
        }
    }
    if (rc != LB_ERROR_NONE) {
        delete created;
        return rc;
    }
    created->allocate = allocator->allocate;
    created->release = allocator->release;
    created->lock = allocator->lock;
    created->unlock = allocator->unlock;
    *tile = created;
    return LB_ERROR_NONE;
}

// Releases the memory but keeps the record, as tiles inside a set's array need; lbDestroyTile also
// deletes the record and so fits only tiles allocated singly.
lbError lbReleaseTile(lbTile* tile) {
    if (!tile || !tile->release) {
        return LB_ERROR_NONE;
    }
    try {
        tile->release(tile->userData);
    } catch (...) {
        return LB_ERROR_FREE_FAILED;
    }
    return LB_ERROR_NONE;
}

lbError lbDestroyTile(lbTile* tile) {
    if (!tile) {
        return LB_ERROR_NONE;
    }
    const lbError rc = lbReleaseTile(tile);
    delete tile;
    return rc;
}

// A read lock followed by a write lock leaves lockCount 2 in write mode, and two unlocks are due.
// The upgrade computes data afresh because the callback may return another address, so pointers
// taken under the read lock must be fetched again. On failure the count is unchanged.
lbError lbLockTile(lbTile* tile, int32_t mode) {
    if (tile->lockCount == 0) {
        void* base = nullptr;
        const lbError rc = tile->lock(tile->userData, mode, &base);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        tile->lockMode = mode;
        tile->data = static_cast<uint8_t*>(base) + tile->dataOffset;
    } else if (mode == LB_LOCKMODE_WRITE && tile->lockMode == LB_LOCKMODE_READ) {
        // One lock stays held underneath, now for writing.
        void* base = nullptr;
        lbError rc = tile->lock(tile->userData, LB_LOCKMODE_WRITE, &base);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        rc = tile->unlock(tile->userData);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        tile->lockMode = LB_LOCKMODE_WRITE;
        tile->data = static_cast<uint8_t*>(base) + tile->dataOffset;
    }
    ++tile->lockCount;
    return LB_ERROR_NONE;
}

// Only the last unlock calls the callback. If that fails, the count stays 1 and data stays set, so
// the tile still counts as locked.
lbError lbUnlockTile(lbTile* tile) {
    if (tile->lockCount == 1) {
        const lbError rc = tile->unlock(tile->userData);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
        tile->data = nullptr;
    }
    --tile->lockCount;
    return LB_ERROR_NONE;
}
