/*
 * Builds a tile whose rectangle may reach past its source: the overlap is copied in, then its
 * border pixels are spread outwards to fill the rest. The copy must come first, and both steps run
 * under one write lock.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/BlurFilter/BlurFilter/EdgeExtendedTile.h"

#include <cstring>

#include "lbase/lbCopy.h"
#include "lbase/lbTile.h"

namespace {

// Repeats the outer rows and columns of `inner` (inside the locked tile) out to its edges.
void repeatEdges(lbTile& tile, const lbRect& inner) {
    const lbRect& r = tile.rect;
    const size_t pixel = size_t(tile.pixelStride);
    // Last column inside, not one past it: with inner x 0 and width 5 in a tile from -2 to 7,
    // columns -2 and -1 take column 0, and 5 to 7 take column 4.
    const int32_t right = inner.x + inner.width - 1;
    for (int32_t y = inner.y; y < inner.y + inner.height; ++y) {
        const uint8_t* first = tile.data + lbPixelOffset(tile, inner.x, y);
        const uint8_t* last = tile.data + lbPixelOffset(tile, right, y);
        for (int32_t x = r.x; x < inner.x; ++x) {
            std::memcpy(tile.data + lbPixelOffset(tile, x, y), first, pixel);
        }
        for (int32_t x = right + 1; x < r.x + r.width; ++x) {
            std::memcpy(tile.data + lbPixelOffset(tile, x, y), last, pixel);
        }
    }
    // Whole tile rows are copied from here on, so the sideways fill must be finished first; that
    // is what gives the corners their values.
    const size_t rowBytes = size_t(r.width) * pixel;
    const uint8_t* top = tile.data + lbPixelOffset(tile, r.x, inner.y);
    const uint8_t* bottom = tile.data + lbPixelOffset(tile, r.x, inner.y + inner.height - 1);
    for (int32_t y = r.y; y < inner.y; ++y) {
        std::memcpy(tile.data + lbPixelOffset(tile, r.x, y), top, rowBytes);
    }
    for (int32_t y = inner.y + inner.height; y < r.y + r.height; ++y) {
        std::memcpy(tile.data + lbPixelOffset(tile, r.x, y), bottom, rowBytes);
    }
}

}  // namespace

lbError createEdgeExtendedTile(lbTileSet* source, const lbRect& rect, lbTile** out) {
    lbRect inner;
    lbIntersect2(&source->rect, &rect, &inner);
    // Without a shared pixel there is no edge to repeat.
    if (inner.width <= 0 || inner.height <= 0) {
        return LB_ERROR_EMPTY_REGION;
    }
    lbTile* tile = nullptr;
    lbError rc =
        lbCreateTile(&rect, source->sampleType, LB_CHANNELS_RGB, LB_BITMAP_INTERLEAVED, &tile, 0);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    rc = lbLockTile(tile, LB_LOCKMODE_WRITE);
    if (rc == LB_ERROR_NONE) {
        rc = lbCopyTileSet2Tile(source, &inner, 0, 0, tile);
        if (rc == LB_ERROR_NONE) {
            repeatEdges(*tile, inner);
        }
        const lbError unlocked = lbUnlockTile(tile);
        // The copy's error outranks the unlock's.
        rc = rc != LB_ERROR_NONE ? rc : unlocked;
    }
    // On failure the tile is destroyed here and the caller's pointer stays unwritten.
    if (rc != LB_ERROR_NONE) {
        lbDestroyTile(tile);
        return rc;
    }
    *out = tile;
    return LB_ERROR_NONE;
}
