/*
 * Makes lbase tiles whose memory is fetched from a framework tile only when they are locked.
 * Creation fixes the format, size and strides in advance and stores a handle with the framework
 * tile as the tile's user data. The first lock fetches a buffer into the handle and checks it
 * against those promises, nested locks count up, and the last unlock lets the buffers go. Release
 * ends the handle, so it must come after the final unlock, and each successful lock needs one
 * unlock.
 */
#include "lbase/lbase2stdlibWrapper/HandleTiles.h"

#include <new>

#include "imaging/ImageMemory.h"
#include "imaging/RawImageStorage.h"
#include "lbase/lbTile.h"

namespace lumo::lbwrap {

namespace {

using imaging::RawImageStorage;

// The tile's strides were fixed before the buffer existed, so a buffer of another shape would be
// addressed wrongly. The buffer's stride counts samples and the handle's counts bytes: 200 float
// samples match a row stride of 800. A null buffer does not fit either.
template <typename Buffer>
bool shapeFits(const TileHandle& h, const Buffer& data, RawPixelFormat format) {
    return data && data->width() == h.width && data->height() == h.height &&
           data->stride() * uint64_t(bytesPerSample(format)) == uint64_t(h.rowStride);
}

// Creates the handle first and the tile record second, so each error path frees just what exists
// by then. No pixel buffer is fetched here. On success the tile owns the handle, and through it a
// share of the framework tile.
template <typename Tile>
lbError createHandleTile(const Tile& tile, lbTile** out, int32_t x, int32_t y,
                         RawPixelFormat format) {
    if (!tile || !out) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    format = format == 0 ? tile->pixelFormat() : servedFormat(format);
    TileHandle* h = new (std::nothrow) TileHandle;
    if (!h) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    h->format = format;
    // The read reference is set for const and mutable tiles alike. The write reference exists only
    // for mutable ones, and its absence is what makes lockCallback refuse a write lock.
    h->srcr = tile;
    if constexpr (!std::is_const_v<typename Tile::element_type>) {
        h->srcw = tile;
    }
    lbSampleType sampleType = 0;
    lbChannelDetails details = 0;
    const lbError rc = toLbFormat(format, &sampleType, &details);
    if (rc != LB_ERROR_NONE) {
        delete h;
        return rc;
    }
    const int32_t width = tile->template getStorage<RawImageStorage>()->width();
    // The stride is computed from the storage's width, since there is no buffer to ask yet. If the
    // buffer fetched later has a different stride, the lock fails.
    const uint64_t stride = imaging::computeRowStride(
        uint32_t(width), uint32_t(bytesPerSample(format)), uint32_t(channelCount(format)), 32);
    lbTile* t = new (std::nothrow) lbTile;
    if (!t) {
        delete h;
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbResetTile(t);
    t->rect = {x, y, tile->width(), tile->height()};
    t->sampleType = sampleType;
    t->channelDetails = details;
    computeStrides(format, stride, &t->pixelStride, &t->rowStride, &t->channelStride);
    t->userData = h;
    t->allocate = allocateCallback;
    t->release = releaseCallback;
    t->lock = lockCallback;
    t->unlock = unlockCallback;
    // The call-backs receive the handle and not the tile, so the values that shapeFits compares
    // are kept here as well.
    h->rowStride = t->rowStride;
    h->width = tile->width();
    h->height = tile->height();
    *out = t;
    return LB_ERROR_NONE;
}

// Builds a regular grid in which a tile may differ from the first one in width only in the last
// column, and in height only in the last row. Widths of 64, 64 and 22 pass and add up to a set 150
// wide; 64, 22 and 64 are refused as inconsistent.
template <typename Tile>
lbError createHandleTileSet(const container::Array2D<Tile>& tiles, lbTileSet** out, int32_t x,
                            int32_t y, RawPixelFormat format) {
    const int64_t columns = int64_t(tiles.columns());
    const int64_t rows = int64_t(tiles.rows());
    if (!out || columns <= 0 || rows <= 0 || columns * rows > INT32_MAX || !tiles(0, 0) ||
        tiles(0, 0)->width() <= 0 || tiles(0, 0)->height() <= 0) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    const int32_t tileWidth = tiles(0, 0)->width();
    const int32_t tileHeight = tiles(0, 0)->height();
    lbTileSet* set = new (std::nothrow) lbTileSet;
    if (!set) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    lbResetTileSet(set);
    set->columns = int32_t(columns);
    set->rows = int32_t(rows);
    set->kind = LB_TILESET_REGULAR;
    set->tiles = lbAllocTileArray(columns * rows);
    if (!set->tiles) {
        delete set;
        return LB_ERROR_OUT_OF_MEMORY;
    }
    for (int64_t r = 0; r < rows; ++r) {
        for (int64_t c = 0; c < columns; ++c) {
            const Tile& tile = tiles(uint64_t(c), uint64_t(r));
            lbError rc = LB_ERROR_NONE;
            if (!tile) {
                rc = LB_ERROR_NULL_ARGUMENT;
            } else if (tile->width() != tileWidth && c != columns - 1) {
                failedAssertion(1423, "tileRef->width() == tileSize.x || sx == (arraySize.x - 1)");
                rc = LB_ERROR_INCONSISTENT_TILESET;
            } else if (tile->height() != tileHeight && r != rows - 1) {
                failedAssertion(1424, "tileRef->height() == tileSize.y || sy == (arraySize.y - 1)");
                rc = LB_ERROR_INCONSISTENT_TILESET;
            }
            lbTile* made = nullptr;
            if (rc == LB_ERROR_NONE) {
                rc = createHandleTile(tile, &made, int32_t(x + c * tileWidth),
                                      int32_t(y + r * tileHeight), format);
            }
            if (rc != LB_ERROR_NONE) {
                // The tiles made so far own handles, so the set is destroyed as a whole and not
                // just its array and record.
                lbDestroyTileSet(set);
                return rc;
            }
            // The record is copied into the array together with its handle pointer. Only the outer
            // record is deleted then; destroying it as a tile would release the handle that the
            // set still uses.
            set->tiles[r * columns + c] = *made;
            delete made;
        }
    }
    set->sampleType = set->tiles[0].sampleType;
    set->channelDetails = set->tiles[0].channelDetails;
    // The first row gives the total width and the first column the total height, so smaller edge
    // tiles are counted at their real size. The sums are formed in 64 bits.
    int64_t width = 0;
    for (int64_t c = 0; c < columns; ++c) {
        width += set->tiles[c].rect.width;
    }
    int64_t height = 0;
    for (int64_t r = 0; r < rows; ++r) {
        height += set->tiles[r * columns].rect.height;
    }
    set->rect = {x, y, int32_t(width), int32_t(height)};
    *out = set;
    return LB_ERROR_NONE;
}

// Sets both slots of the handle's buffer type to null.
void dropSlots(TileHandle& h) {
    // lockCallback fills only the slots of the handle's own format, so the others are already
    // null.
    withFormat(h.format, [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        std::get<ConstPtr<DataOf<PF>>>(h.readSlots) = ConstPtr<DataOf<PF>>();
        std::get<MutablePtr<DataOf<PF>>>(h.writeSlots) = MutablePtr<DataOf<PF>>();
    });
}

}  // namespace

// A tile made through this overload can be locked for reading only, whatever the lbase caller asks
// for later.
lbError createTile(const util::SharedPtr<const imaging::ImageTile>& tile, lbTile** out, int32_t x,
                   int32_t y, RawPixelFormat format) {
    return createHandleTile(tile, out, x, y, format);
}

// The mutable pointer also becomes the write reference, so both lock modes are open.
lbError createTile(const util::SharedPtr<imaging::ImageTile>& tile, lbTile** out, int32_t x,
                   int32_t y, RawPixelFormat format) {
    return createHandleTile(tile, out, x, y, format);
}

lbError createTileSet(const container::Array2D<util::SharedPtr<const imaging::ImageTile>>& tiles,
                      lbTileSet** out, int32_t x, int32_t y, RawPixelFormat format) {
    return createHandleTileSet(tiles, out, x, y, format);
}

lbError createTileSet(const container::Array2D<util::SharedPtr<imaging::ImageTile>>& tiles,
                      lbTileSet** out, int32_t x, int32_t y, RawPixelFormat format) {
    return createHandleTileSet(tiles, out, x, y, format);
}

// The memory belongs to the framework tile, so a request to allocate is treated as a programming
// error.
lbError allocateCallback(uint64_t, void*, void**, uint64_t) {
    failedAssertion(679, "0");
    return LB_ERROR_OUT_OF_MEMORY;
}

// Drops each group of buffers before the tile reference it was fetched through, then frees the
// handle. A lock count other than zero is reported but does not stop the release.
lbError releaseCallback(void* handle) {
    TileHandle* h = static_cast<TileHandle*>(handle);
    if (h->lockCount != 0) {
        failedAssertion(685, "h->lockCount == 0");
    }
    h->writeSlots = BufferSlots<MutablePtr>();
    h->srcw = util::SharedPtr<imaging::ImageTile>();
    h->readSlots = BufferSlots<ConstPtr>();
    h->srcr = util::SharedPtr<const imaging::ImageTile>();
    delete h;
    return LB_ERROR_NONE;
}

// Read and write locks share one count, and each mode has its own slot. A failed lock leaves the
// count and the caller's memory pointer as they were, so it must not be followed by an unlock.
lbError lockCallback(void* handle, int32_t mode, void** memory) {
    TileHandle* h = static_cast<TileHandle*>(handle);
    if (mode != LB_LOCKMODE_READ && mode != LB_LOCKMODE_WRITE) {
        failedAssertion(696, "(mode == LB_LOCKMODE_READ) || (mode == LB_LOCKMODE_WRITE)");
        failedAssertion(702, "0");
        return LB_ERROR_INVALID_LOCK_MODE;
    }
    // A write lock of a tile made over a const framework tile has no storage to write into.
    if (mode == LB_LOCKMODE_WRITE ? !(h->srcr && h->srcw) : !h->srcr) {
        failedAssertion(697, "(mode == LB_LOCKMODE_WRITE) ? (srcr && srcw) : srcr");
        return LB_ERROR_LOCK_FAILED;
    }
    uint8_t* address = nullptr;
    bool fits = false;
    const bool served = withFormat(h->format, [&](auto tag) {
        constexpr RawPixelFormat PF = decltype(tag)::value;
        if (mode == LB_LOCKMODE_READ) {
            auto& slot = std::get<ConstPtr<DataOf<PF>>>(h->readSlots);
            // The outermost lock fetches the buffer and a nested one reuses it, so all of them get
            // the same address. The test for an empty slot covers a read lock taken while only a
            // write lock is held.
            if (h->lockCount == 0 || !slot) {
                slot = h->srcr->template getStorage<RawImageStorage>()->template getData<PF>();
            }
            fits = shapeFits(*h, slot, PF);
            // The call-back has one untyped pointer for both modes, so constness is cast away
            // here; memory from a read lock must not be written to.
            address =
                fits ? reinterpret_cast<uint8_t*>(const_cast<imaging::SampleOf<PF>*>(slot->data()))
                     : nullptr;
            // A buffer that was turned down is let go at once, as no unlock will follow to do it.
            if (!fits) {
                slot = ConstPtr<DataOf<PF>>();
            }
        } else {
            auto& slot = std::get<MutablePtr<DataOf<PF>>>(h->writeSlots);
            // A write lock inside a read lock finds this slot empty and fetches the target buffer.
            // Both buffers then stay until the shared count returns to zero.
            if (h->lockCount == 0 || !slot) {
                slot = h->srcw->template getTargetStorage<RawImageStorage>()
                           ->template lockedGetDataTarget<PF>();
            }
            fits = shapeFits(*h, slot, PF);
            address = fits ? reinterpret_cast<uint8_t*>(slot->data()) : nullptr;
            if (!fits) {
                slot = MutablePtr<DataOf<PF>>();
            }
        }
    });
    if (!served) {
        failedAssertion(mode == LB_LOCKMODE_READ ? 708 : 816, "0");
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (!fits) {
        return LB_ERROR_LOCK_FAILED;
    }
    ++h->lockCount;
    *memory = address;
    return LB_ERROR_NONE;
}

lbError unlockCallback(void* handle) {
    TileHandle* h = static_cast<TileHandle*>(handle);
    // Tested before the count is touched, so this error leaves the lock state unchanged.
    if (!isServed(h->format)) {
        failedAssertion(940, "0");
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    // Compares the count before the decrement: with two locks held, the first unlock sees 2 and
    // returns, the second sees 1 and goes on to drop the buffers. The mode of each lock is not
    // recorded, so both slots are cleared together.
    if (h->lockCount-- > 1) {
        return LB_ERROR_NONE;
    }
    dropSlots(*h);
    return LB_ERROR_NONE;
}

}  // namespace lumo::lbwrap
