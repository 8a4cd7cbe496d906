/*
 * Moves a cursor over the pixels of a tile or tile set in two stages. Attaching records a tile's
 * geometry without locking it; the next lbPixelMoveTo takes the lock and, for a set, also finds
 * the tile under the position, applies the lock policy and switches tiles when needed. A non-null
 * base marks one lock held on the current tile, while _firstLocked and _lastLocked record the
 * extra locks a policy took. Failures in either stage go through enterError.
 */
#include "lbase/lbPixel.h"

#include "lbase/lbTile.h"

struct lbPixelOps {
    // Fills two tables of byte offsets from the channel stride s: roles by colour (red, green,
    // blue, alpha) and channels by storage position. With s = 1, BGRA gives roles 2, 1, 0, 3 but
    // channels 0, 1, 2, 3. A layout without alpha leaves the alpha role at 0, so that offset then
    // addresses another channel.
    static bool offsetsFor(lbChannelDetails details, int32_t s, int32_t roles[4],
                           int32_t channels[4]) {
        auto set = [&](int32_t r, int32_t g, int32_t b, int32_t a, int32_t c1, int32_t c2,
                       int32_t c3, int32_t c4) {
            roles[0] = r, roles[1] = g, roles[2] = b, roles[3] = a;
            channels[0] = c1, channels[1] = c2, channels[2] = c3, channels[3] = c4;
        };
        switch (details) {
            case 0:
            case LB_CHANNELS_1:
            case LB_CHANNELS_GRAY:
                set(0, 0, 0, 0, 0, 0, 0, 0);
                return true;
            case LB_CHANNELS_2:
                set(0, 0, 0, 0, 0, s, 0, 0);
                return true;
            case LB_CHANNELS_3:
            case LB_CHANNELS_RGB:
            case LB_CHANNELS_YCBCR:
            case LB_CHANNELS_LAB:
                set(0, s, 2 * s, 0, 0, s, 2 * s, 0);
                return true;
            case LB_CHANNELS_BGR:
                set(2 * s, s, 0, 0, 0, s, 2 * s, 0);
                return true;
            case LB_CHANNELS_4:
            case LB_CHANNELS_RGBA:
            case LB_CHANNELS_CMYK:
            case LB_CHANNELS_4_ALT:
                set(0, s, 2 * s, 3 * s, 0, s, 2 * s, 3 * s);
                return true;
            case LB_CHANNELS_BGRA:
                set(2 * s, s, 0, 3 * s, 0, s, 2 * s, 3 * s);
                return true;
            default:
                return false;
        }
    }

    // Must run before p.tile changes, or the wrong tile would be unlocked. Clearing base keeps a
    // second call from unlocking again.
    static void unlockCurrent(lbPixel& p) {
        if (p.base) {
            lbUnlockTile(p.tile);
            p.base = nullptr;
            p.current = nullptr;
        }
    }

    // Takes the tile's geometry; false for a layout outside the offset table.
    static bool takeGeometry(lbPixel& p, lbTile* tile) {
        int32_t roles[4];
        if (!offsetsFor(tile->channelDetails, tile->channelStride, roles, p.channelOffset)) {
            return false;
        }
        p.tile = tile;
        p.tileRect = tile->rect;
        p.right = int32_t(int64_t(tile->rect.x) + tile->rect.width - 1);
        p.bottom = int32_t(int64_t(tile->rect.y) + tile->rect.height - 1);
        p.channelStride = tile->channelStride;
        p.pixelStride = tile->pixelStride;
        p.rowStride = tile->rowStride;
        p.redOffset = roles[0];
        p.greenOffset = roles[1];
        p.blueOffset = roles[2];
        p.alphaOffset = roles[3];
        return true;
    }

    // Returns e so that callers can pass the result straight on. The locks go first: unlockCurrent
    // needs the old tile, and unlockRange needs tileSet, which is cleared right after. The scratch
    // layout has all four channel offsets at 0, so a kernel that goes on writing several channels
    // stays at the start of the scratch data.
    static lbError enterError(lbPixel& p, lbError e) {
        unlockCurrent(p);
        unlockRange(p);
        p.tileSet = nullptr;
        takeGeometry(p, &p._scratchTile);
        lbLockTile(&p._scratchTile, LB_LOCKMODE_WRITE);
        p.base = p._scratchTile.data;
        p.current = p.base;
        p.error = e;
        return e;
    }

    // Attaching the same tile in the same mode again keeps the lock already held. Otherwise the
    // old tile is unlocked here and the new one waits for the next move.
    static void attachTile(lbPixel& p, lbTile* tile, int32_t mode) {
        p.error = LB_ERROR_NONE;
        p.tileSet = nullptr;
        if (tile == p.tile && mode == p.lockMode) {
            return;
        }
        unlockCurrent(p);
        p.lockMode = mode;
        if (!takeGeometry(p, tile)) {
            enterError(p, LB_ERROR_CHANNEL_MISMATCH);
        }
    }

    // Works through the set the range was locked in, so it has to run before tileSet is cleared or
    // replaced.
    static void unlockRange(lbPixel& p) {
        if (p._firstLocked < 0 || !p.tileSet) {
            p._firstLocked = p._lastLocked = -1;
            return;
        }
        for (int32_t i = p._firstLocked; i <= p._lastLocked; ++i) {
            lbUnlockTile(&p.tileSet->tiles[i]);
        }
        p._firstLocked = p._lastLocked = -1;
    }

    // Takes the locks a policy wants beyond the current tile's own. A range that already contains
    // index is kept, so moving along a locked row adds no range locks. Failures are not reported:
    // the range stays unset, and the current tile's own lock decides whether the move succeeds.
    static void applyPolicy(lbPixel& p, int32_t index, int32_t y) {
        if (p._policy == LB_PIXEL_LOCK_TILE ||
            (p._firstLocked >= 0 && index >= p._firstLocked && index <= p._lastLocked)) {
            return;
        }
        lbTileSet* set = p.tileSet;
        if (p._policy == LB_PIXEL_LOCK_ALL) {
            if (lbLockTileSet(set, p.lockMode) == LB_ERROR_NONE) {
                p._firstLocked = 0;
                p._lastLocked = int32_t(lbGetTileCount(*set) - 1);
            }
            return;
        }
        unlockRange(p);
        int32_t first = 0;
        int32_t last = 0;
        if (lbGetTileIndexAt(set, set->rect.x, y, &first) != LB_ERROR_NONE ||
            lbGetTileIndexAt(set, int32_t(int64_t(set->rect.x) + set->rect.width - 1), y, &last) !=
                LB_ERROR_NONE) {
            return;
        }
        for (int32_t i = first; i <= last; ++i) {
            if (lbLockTile(&set->tiles[i], p.lockMode) != LB_ERROR_NONE) {
                // Rolls back a partly locked row: if tiles 3 to 5 are wanted and 5 fails, 3 and 4
                // are unlocked and no range is recorded.
                for (int32_t k = first; k < i; ++k) {
                    lbUnlockTile(&set->tiles[k]);
                }
                return;
            }
        }
        p._firstLocked = first;
        p._lastLocked = last;
    }

    static lbError lockCurrent(lbPixel& p) {
        const lbError rc = lbLockTile(p.tile, p.lockMode);
        if (rc != LB_ERROR_NONE) {
            return enterError(p, rc);
        }
        p.base = p.tile->data;
        return LB_ERROR_NONE;
    }

    static lbError selectTile(lbPixel& p) {
        lbTileSet* set = p.tileSet;
        int32_t x = p.x;
        int32_t y = p.y;
        int32_t index = 0;
        lbError rc = lbGetTileIndexAt(set, x, y, &index);
        if (rc == LB_ERROR_EMPTY_REGION) {
            // Outside the set, the position is pulled to the nearest edge pixel and looked up
            // again: in a set spanning x 0 to 99, x = 120 becomes 99.
            const int32_t right = int32_t(int64_t(set->rect.x) + set->rect.width - 1);
            const int32_t bottom = int32_t(int64_t(set->rect.y) + set->rect.height - 1);
            x = x < set->rect.x ? set->rect.x : (x > right ? right : x);
            y = y < set->rect.y ? set->rect.y : (y > bottom ? bottom : y);
            rc = lbGetTileIndexAt(set, x, y, &index);
        }
        if (rc != LB_ERROR_NONE) {
            return enterError(p, rc);
        }
        applyPolicy(p, index, y);
        lbTile* next = &set->tiles[index];
        // lbPixelMoveTo has already locked p.tile, so staying in it needs no further lock.
        if (next == p.tile) {
            return LB_ERROR_NONE;
        }
        unlockCurrent(p);
        if (!takeGeometry(p, next)) {
            return enterError(p, LB_ERROR_CHANNEL_MISMATCH);
        }
        return lockCurrent(p);
    }
};

namespace {

// For size 10, -3 gives 0 and 12 gives 9; a size of 0 gives 0, not -1.
int32_t clampInto(int64_t v, int32_t size) {
    return v < 0 ? 0 : (v >= size ? (size > 0 ? size - 1 : 0) : int32_t(v));
}

}  // namespace

lbPixel::lbPixel(int32_t policy)
    : tileSet(nullptr),
      tile(nullptr),
      lockMode(0),
      x(0),
      y(0),
      tileRect{0, 0, 0, 0},
      right(0),
      bottom(0),
      channelStride(0),
      pixelStride(0),
      rowStride(0),
      redOffset(0),
      greenOffset(0),
      blueOffset(0),
      alphaOffset(0),
      channelOffset{0, 0, 0, 0},
      base(nullptr),
      current(nullptr),
      error(LB_ERROR_NONE),
      _scratchTile(),
      _scratch{},
      _firstLocked(-1),
      _lastLocked(-1),
      _policy(policy) {
    initScratch();
}

lbPixel::lbPixel(lbTile* t, int32_t mode, int32_t policy) : lbPixel(policy) {
    attach(t, mode);
}

lbPixel::lbPixel(lbTileSet* set, int32_t mode, int32_t policy) : lbPixel(policy) {
    attach(set, mode);
}

lbPixel::lbPixel(lbImage* image, int32_t mode, int32_t policy) : lbPixel(policy) {
    if (image->kind == LB_IMAGE_TILE) {
        attach(&image->tile, mode);
    } else if (image->kind == LB_IMAGE_TILESET) {
        attach(&image->tileSet, mode);
    }
}

lbPixel::lbPixel(const lbPixel& other) : lbPixel(other._policy) {
    copyFrom(other);
}

lbPixel& lbPixel::operator=(const lbPixel& other) {
    if (this != &other) {
        release();
        _policy = other._policy;
        copyFrom(other);
    }
    return *this;
}

// userData points into this very object, so each cursor builds its own scratch tile; a copied one
// would point into the other cursor.
void lbPixel::initScratch() {
    lbResetTile(&_scratchTile);
    _scratchTile.rect = {0, 0, 1, 1};
    _scratchTile.channelDetails = LB_CHANNELS_1;
    _scratchTile.userData = _scratch;
    lbInitViewCallbacks(&_scratchTile);
}

// Takes a separate lock for the copy, so that either cursor can be released on its own. Range
// locks are not carried over. Unless the source stands on its scratch tile, current stays null and
// the copy must be moved before its pixels are used.
void lbPixel::copyFrom(const lbPixel& other) {
    const bool onScratch = other.tile == &other._scratchTile;
    tileSet = other.tileSet;
    tile = onScratch ? &_scratchTile : other.tile;
    lockMode = other.lockMode;
    x = other.x;
    y = other.y;
    tileRect = other.tileRect;
    right = other.right;
    bottom = other.bottom;
    channelStride = other.channelStride;
    pixelStride = other.pixelStride;
    rowStride = other.rowStride;
    redOffset = other.redOffset;
    greenOffset = other.greenOffset;
    blueOffset = other.blueOffset;
    alphaOffset = other.alphaOffset;
    for (int k = 0; k < 4; ++k) {
        channelOffset[k] = other.channelOffset[k];
    }
    error = other.error;
    base = nullptr;
    current = nullptr;
    if (other.base && lbLockTile(tile, lockMode) == LB_ERROR_NONE) {
        base = tile->data;
        current = onScratch ? base : nullptr;
    }
}

void lbPixel::attach(lbTile* t, int32_t mode) {
    lbPixelOps::attachTile(*this, t, mode);
}

// Starts at tile 0 and leaves finding the right tile to the first move. The old range is unlocked
// before attachTile clears tileSet, and the new tileSet is stored after it for the same reason.
void lbPixel::attach(lbTileSet* set, int32_t mode) {
    if (lbGetTileCount(*set) == 0 || !set->tiles) {
        lbPixelOps::enterError(*this, LB_ERROR_INCONSISTENT_TILESET);
        return;
    }
    lbPixelOps::unlockRange(*this);
    lbPixelOps::attachTile(*this, &set->tiles[0], mode);
    if (error == LB_ERROR_NONE) {
        tileSet = set;
    }
}

void lbPixel::release() {
    lbPixelOps::unlockCurrent(*this);
    lbPixelOps::unlockRange(*this);
}

// A cursor already parked on its scratch tile stays there and returns LB_ERROR_NONE. Code that
// ignores the result of single moves must therefore test the error field afterwards, as
// resampleWorker does.
lbError lbPixelMoveTo(lbPixel* p, int32_t x, int32_t y) {
    p->x = x;
    p->y = y;
    if (!p->tile) {
        return lbPixelOps::enterError(*p, LB_ERROR_NULL_ARGUMENT);
    }
    if (!p->base) {
        const lbError rc = lbPixelOps::lockCurrent(*p);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    if (p->tileSet) {
        const lbError rc = lbPixelOps::selectTile(*p);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    if (p->tile == &p->_scratchTile) {
        p->current = p->base;
        return LB_ERROR_NONE;
    }
    // Clamps within the tile: if it starts at x = 100 and is 50 wide, x = 160 gives offset 60,
    // which becomes column 49. The products are 64-bit so that large tiles do not overflow them.
    p->current = p->base +
                 int64_t(clampInto(int64_t(y) - p->tileRect.y, p->tileRect.height)) * p->rowStride +
                 int64_t(clampInto(int64_t(x) - p->tileRect.x, p->tileRect.width)) * p->pixelStride;
    return LB_ERROR_NONE;
}

lbError lbPixelInitByTile(lbPixel* pixel, lbTile* tile, int32_t mode) {
    pixel->attach(tile, mode);
    if (pixel->error != LB_ERROR_NONE) {
        return pixel->error;
    }
    return lbPixelMoveTo(pixel, tile->rect.x, tile->rect.y);
}

lbError lbPixelInitByTileForReading(lbTile* tile, lbPixel* pixel) {
    return lbPixelInitByTile(pixel, tile, LB_LOCKMODE_READ);
}

lbError lbPixelInitByTileForWriting(lbTile* tile, lbPixel* pixel) {
    return lbPixelInitByTile(pixel, tile, LB_LOCKMODE_WRITE);
}

lbError lbPixelInitByTileSet(lbPixel* pixel, lbTileSet* set, int32_t mode) {
    pixel->attach(set, mode);
    if (pixel->error != LB_ERROR_NONE) {
        return pixel->error;
    }
    return lbPixelMoveTo(pixel, set->tiles[0].rect.x, set->tiles[0].rect.y);
}

lbError lbPixelInitByTileSetForReading(lbTileSet* set, lbPixel* pixel) {
    return lbPixelInitByTileSet(pixel, set, LB_LOCKMODE_READ);
}

lbError lbPixelInitByTileSetForWriting(lbTileSet* set, lbPixel* pixel) {
    return lbPixelInitByTileSet(pixel, set, LB_LOCKMODE_WRITE);
}

// Another kind of image leaves the cursor as it was and returns LB_ERROR_NONE, so success alone
// does not prove it is attached.
lbError lbPixelInitByImageForWriting(lbPixel* pixel, lbImage* image) {
    if (image->kind == LB_IMAGE_TILESET) {
        return lbPixelInitByTileSet(pixel, &image->tileSet, LB_LOCKMODE_WRITE);
    }
    if (image->kind == LB_IMAGE_TILE) {
        return lbPixelInitByTile(pixel, &image->tile, LB_LOCKMODE_WRITE);
    }
    return LB_ERROR_NONE;
}
