#pragma once
// Helpers of the lbase tests: a tile allocator that counts its calls and fails on request,
// and tiles over vectors of the test.

#include <cstring>
#include <vector>

#include "lbase/lbTile.h"

// Counts the call-backs of the tiles made with it; `failLockAt` makes the n-th lock call
// (1-based) fail with LB_ERROR_LOCK_FAILED, `failUnlock` every unlock.
struct CountingAllocator {
    struct Block {
        CountingAllocator* owner;
        std::vector<uint8_t> bytes;
    };

    int allocates = 0;
    int releases = 0;
    int locks = 0;
    int unlocks = 0;
    int failLockAt = 0;
    bool failUnlock = false;
    std::vector<int32_t> lockModes;

    static lbError allocate(uint64_t size, void* arg, void** handle, uint64_t) {
        auto* self = static_cast<CountingAllocator*>(arg);
        ++self->allocates;
        *handle = new Block{self, std::vector<uint8_t>(size, 0)};
        return LB_ERROR_NONE;
    }
    static lbError release(void* handle) {
        auto* block = static_cast<Block*>(handle);
        ++block->owner->releases;
        delete block;
        return LB_ERROR_NONE;
    }
    static lbError lock(void* handle, int32_t mode, void** memory) {
        auto* block = static_cast<Block*>(handle);
        CountingAllocator* self = block->owner;
        ++self->locks;
        self->lockModes.push_back(mode);
        if (self->failLockAt == self->locks) {
            return LB_ERROR_LOCK_FAILED;
        }
        *memory = block->bytes.data();
        return LB_ERROR_NONE;
    }
    static lbError unlock(void* handle) {
        CountingAllocator* self = static_cast<Block*>(handle)->owner;
        ++self->unlocks;
        return self->failUnlock ? LB_ERROR_UNLOCK_FAILED : LB_ERROR_NONE;
    }

    lbTileAllocator table() const { return {allocate, release, lock, unlock}; }

    lbTile* make(lbRect rect, lbSampleType type, lbChannelDetails details,
                 lbBitmapFormat format = LB_BITMAP_INTERLEAVED) {
        const lbTileAllocator t = table();
        lbTile* tile = nullptr;
        if (lbCreateTileWithAllocator(&rect, type, details, format, &tile, &t, this, 32) !=
            LB_ERROR_NONE) {
            return nullptr;
        }
        return tile;
    }
};

// A view tile over memory the test owns (no lock can fail).
inline lbTile viewOver(void* memory, lbRect rect, lbSampleType type, lbChannelDetails details,
                       int32_t channelStride, int32_t pixelStride, int32_t rowStride) {
    lbTile tile;
    lbResetTile(&tile);
    tile.rect = rect;
    tile.sampleType = type;
    tile.channelDetails = details;
    tile.channelStride = channelStride;
    tile.pixelStride = pixelStride;
    tile.rowStride = rowStride;
    tile.userData = memory;
    lbInitViewCallbacks(&tile);
    return tile;
}

// Address of channel k of pixel (x, y) of a locked tile.
template <typename T>
T* sampleAt(const lbTile& tile, int32_t x, int32_t y, int k = 0) {
    return reinterpret_cast<T*>(tile.data + lbPixelOffset(tile, x, y) +
                                int64_t(k) * tile.channelStride);
}

template <typename T>
T readSample(lbTile& tile, int32_t x, int32_t y, int k = 0) {
    lbLockTile(&tile, LB_LOCKMODE_READ);
    T v;
    std::memcpy(&v, sampleAt<uint8_t>(tile, x, y, k), sizeof v);
    lbUnlockTile(&tile);
    return v;
}

template <typename T>
void writeSample(lbTile& tile, int32_t x, int32_t y, int k, T v) {
    lbLockTile(&tile, LB_LOCKMODE_WRITE);
    std::memcpy(sampleAt<uint8_t>(tile, x, y, k), &v, sizeof v);
    lbUnlockTile(&tile);
}
