/*
 * Builds tile records that show part of another tile, its mirror image or one of its channels by
 * changing only the rectangle, strides and data offset; no sample is copied. Single-tile functions
 * start from viewOf, adjust the copy and hand it to store, which also handles a result written
 * over its own source. Set functions allocate a grid through newSetLike and fill it with such
 * views in row order. A view keeps the source's lock and unlock call-backs and user data, so it
 * must be locked itself before its memory can be read.
 */
#include "lbase/lbTileView.h"

#include <new>

#include "lbase/lbPixel.h"
#include "lbase/lbTile.h"

namespace {

// A view never obtains memory of its own, so a request for some is answered as out of memory.
lbError refuseAllocation(uint64_t, void*, void**, uint64_t) {
    return LB_ERROR_OUT_OF_MEMORY;
}
// Reports success, so that destroying a view goes through while the memory stays with the source.
lbError releaseNothing(void*) {
    return LB_ERROR_NONE;
}

// The source record made a view of the same memory: own lock state, no ownership.
lbTile viewOf(const lbTile& source) {
    lbTile view = source;
    view.lockCount = 0;
    view.lockMode = 0;
    // The source's pointer belongs to the source's lock. With a count of zero and no pointer, the
    // view starts unlocked even when the source is locked.
    view.data = nullptr;
    view.allocate = refuseAllocation;
    view.release = releaseNothing;
    return view;
}

// A tile changed in place keeps its call-backs and lock state; its data pointer is cleared.
void store(const lbTile* source, const lbTile& view, lbTile* out) {
    // In place, the record may be the owner of the memory. Copying the whole view over it would
    // install releaseNothing and the memory would never be released, so only the geometry and
    // format fields are taken over.
    if (out == source) {
        out->rect = view.rect;
        out->sampleType = view.sampleType;
        out->channelDetails = view.channelDetails;
        out->channelStride = view.channelStride;
        out->rowStride = view.rowStride;
        out->pixelStride = view.pixelStride;
        out->dataOffset = view.dataOffset;
        out->data = nullptr;
    } else {
        *out = view;
    }
}

// Allocates a set with its tile array and takes only the sample type and channel layout from the
// given set; the reserved fields stay as the reset left them. Null means that nothing was
// allocated, so callers have nothing to free. The product of columns and rows is formed in 64
// bits.
lbTileSet* newSetLike(const lbTileSet& set, lbRect rect, int32_t columns, int32_t rows,
                      int32_t kind) {
    lbTileSet* out = new (std::nothrow) lbTileSet;
    if (!out) {
        return nullptr;
    }
    lbResetTileSet(out);
    out->tiles = lbAllocTileArray(int64_t(columns) * rows);
    if (!out->tiles) {
        delete out;
        return nullptr;
    }
    out->rect = rect;
    out->sampleType = set.sampleType;
    out->channelDetails = set.channelDetails;
    out->columns = columns;
    out->rows = rows;
    out->kind = kind;
    return out;
}

// An overlap of zero width or height counts as no meeting. The overlap is also handed back,
// because the set cutout uses it as the region of each tile.
bool meets(const lbTile& tile, const lbRect& region, lbRect& overlap) {
    lbIntersect2(&tile.rect, &region, &overlap);
    return overlap.width > 0 && overlap.height > 0;
}

// Keeps an index within 0 to size - 1, or at 0 for an empty size: with size 5, -3 gives 0 and 7
// gives 4. The 64-bit argument lets callers subtract coordinates without overflow.
int32_t clampInto(int64_t v, int32_t size) {
    return v < 0 ? 0 : (v >= size ? (size > 0 ? size - 1 : 0) : int32_t(v));
}

// Both mirrors: the view's first pixel is the source's last along the axis.
lbError mirrored(const lbTile* tile, lbTile* out, bool horizontally) {
    lbPixel reader(LB_PIXEL_LOCK_TILE);
    // The reader is released again at once and only its result code matters: a tile that cannot be
    // opened for reading returns that error and leaves out untouched.
    const lbError rc = lbPixelInitByTileForReading(const_cast<lbTile*>(tile), &reader);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    reader.release();
    lbTile view = viewOf(*tile);
    if (horizontally) {
        // With width 4 and pixel stride 3 the offset grows by 9 and the stride becomes -3, so
        // column 0 reads byte 9 and column 3 reads byte 0. The channel stride is unchanged, which
        // keeps the channel order within a pixel.
        view.dataOffset += int64_t(tile->rect.width - 1) * tile->pixelStride;
        view.pixelStride = -tile->pixelStride;
    } else {
        view.dataOffset += int64_t(tile->rect.height - 1) * tile->rowStride;
        view.rowStride = -tile->rowStride;
    }
    store(tile, view, out);
    return LB_ERROR_NONE;
}

// Mirrors the order of the tiles as well as each tile's content. A regular set loses that kind,
// because a narrower last column or lower last row would now come first.
lbError mirroredSet(const lbTileSet* set, lbTileSet** out, bool horizontally) {
    lbTileSet* m =
        newSetLike(*set, set->rect, set->columns, set->rows,
                   set->kind == LB_TILESET_REGULAR ? LB_TILESET_REGULAR_INNER : set->kind);
    if (!m) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    for (int32_t j = 0; j < set->rows; ++j) {
        for (int32_t i = 0; i < set->columns; ++i) {
            const int32_t si = horizontally ? set->columns - 1 - i : i;
            const int32_t sj = horizontally ? j : set->rows - 1 - j;
            const lbTile& source = set->tiles[si + int64_t(sj) * set->columns];
            lbTile& view = m->tiles[i + int64_t(j) * set->columns];
            const lbError rc = mirrored(&source, &view, horizontally);
            if (rc != LB_ERROR_NONE) {
                lbDestroyTileSet(m);
                return rc;
            }
            if (horizontally) {
                // Reflects the tile's position within the set. In a set at x 0 of width 10, a
                // source tile at x 8 of width 2 lands at 10 - (8 + 2) = 0. The mirrored tile alone
                // keeps its old rectangle, so this has to follow the call.
                view.rect.x = int32_t(2 * int64_t(set->rect.x) + set->rect.width -
                                      (int64_t(source.rect.x) + source.rect.width));
            } else {
                view.rect.y = int32_t(2 * int64_t(set->rect.y) + set->rect.height -
                                      (int64_t(source.rect.y) + source.rect.height));
            }
        }
    }
    *out = m;
    return LB_ERROR_NONE;
}

}  // namespace

lbError lbGetTileCutout(const lbTile* source, const lbRect* region, lbTile* out) {
    // Clipped, so that the view never addresses memory beyond its source.
    lbRect g = *region;
    lbIntersect1(source->rect.x, source->rect.y, source->rect.width, source->rect.height, &g);
    if (g.width <= 0 || g.height <= 0) {
        return LB_ERROR_EMPTY_REGION;
    }
    lbTile view = viewOf(*source);
    view.rect = g;
    // Moves the start to the region's first pixel: 2 rows down and 4 pixels across, with strides
    // 100 and 3, add 212 bytes. Signed strides make this work for mirrored sources too. The
    // strides stay the source's, so each row still steps over the pixels outside the region.
    view.dataOffset +=
        int64_t(clampInto(int64_t(g.y) - source->rect.y, source->rect.height)) * source->rowStride +
        int64_t(clampInto(int64_t(g.x) - source->rect.x, source->rect.width)) * source->pixelStride;
    store(source, view, out);
    return LB_ERROR_NONE;
}

lbError lbCreateTileView(const lbTile* tile, lbTile** out) {
    lbTile* view = new (std::nothrow) lbTile(viewOf(*tile));
    if (!view) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    *out = view;
    return LB_ERROR_NONE;
}

lbError lbCreateTileSetFromTile(const lbTile* tile, lbTileSet** out) {
    // A temporary that only carries the two format fields newSetLike reads; it has no tiles of its
    // own.
    lbTileSet set;
    lbResetTileSet(&set);
    set.sampleType = tile->sampleType;
    set.channelDetails = tile->channelDetails;
    lbTileSet* made = newSetLike(set, tile->rect, 1, 1, LB_TILESET_REGULAR);
    if (!made) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    made->tiles[0] = viewOf(*tile);
    *out = made;
    return LB_ERROR_NONE;
}

lbError lbCreateTileSetView(const lbTileSet* set, lbTileSet** out) {
    lbTileSet* made = newSetLike(*set, set->rect, set->columns, set->rows, set->kind);
    if (!made) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    // newSetLike does not carry these over, so they are copied here.
    for (int i = 0; i < 3; ++i) {
        made->reserved[i] = set->reserved[i];
    }
    const int64_t count = lbGetTileCount(*set);
    for (int64_t i = 0; i < count; ++i) {
        made->tiles[i] = viewOf(set->tiles[i]);
    }
    *out = made;
    return LB_ERROR_NONE;
}

// Finds the first tile that meets the region, counts the meeting tiles along its row and down its
// column, and expects their product as the new grid. With tiles of 10 by 10, a region at (5, 5) of
// 10 by 20 meets 2 columns and 3 rows, so 6 tiles. The new set's rectangle is the region as given,
// while each tile is clipped to its overlap.
lbError lbGetTileSetCutout(const lbTileSet* set, const lbRect* region, lbTileSet** out) {
    if (set->rows <= 0 || set->columns <= 0) {
        return LB_ERROR_EMPTY_REGION;
    }
    int32_t firstRow = -1;
    int32_t firstColumn = -1;
    lbRect overlap;
    for (int32_t j = 0; j < set->rows && firstRow < 0; ++j) {
        for (int32_t i = 0; i < set->columns; ++i) {
            if (meets(set->tiles[i + int64_t(j) * set->columns], *region, overlap)) {
                firstRow = j;
                firstColumn = i;
                break;
            }
        }
    }
    if (firstRow < 0) {
        return LB_ERROR_EMPTY_REGION;
    }
    int32_t columns = 0;
    for (int32_t i = 0; i < set->columns; ++i) {
        columns += meets(set->tiles[i + int64_t(firstRow) * set->columns], *region, overlap);
    }
    int32_t rows = 0;
    for (int32_t j = 0; j < set->rows; ++j) {
        rows += meets(set->tiles[firstColumn + int64_t(j) * set->columns], *region, overlap);
    }
    lbTileSet* made =
        newSetLike(*set, *region, columns, rows,
                   set->kind == LB_TILESET_REGULAR ? LB_TILESET_REGULAR_INNER : set->kind);
    if (!made) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    int64_t next = 0;
    const int64_t count = lbGetTileCount(*set);
    // Storage order is row by row, so the views arrive in the order of the new grid. The bound on
    // next keeps writes within the allocated array.
    for (int64_t i = 0; i < count && next < int64_t(columns) * rows; ++i) {
        if (meets(set->tiles[i], *region, overlap)) {
            // The overlap is not empty and lies inside the tile, so the empty-region error cannot
            // occur here.
            lbGetTileCutout(&set->tiles[i], &overlap, &made->tiles[next++]);
        }
    }
    if (next != int64_t(columns) * rows) {
        // The tiles meeting the region do not form a grid.
        lbDestroyTileSet(made);
        return LB_ERROR_INCONSISTENT_TILESET;
    }
    *out = made;
    return LB_ERROR_NONE;
}

// Pixel addresses are relative to a tile's rectangle, so moving the set and its tiles by the same
// amount leaves offsets and strides valid.
lbError lbTranslateTileSet(lbTileSet* set, int32_t dx, int32_t dy) {
    set->rect.x += dx;
    set->rect.y += dy;
    const int64_t count = lbGetTileCount(*set);
    for (int64_t i = 0; i < count; ++i) {
        set->tiles[i].rect.x += dx;
        set->tiles[i].rect.y += dy;
    }
    return LB_ERROR_NONE;
}

lbError lbGetTileMirroredHorizontally(const lbTile* tile, lbTile* out) {
    return mirrored(tile, out, true);
}

lbError lbGetTileMirroredVertically(const lbTile* tile, lbTile* out) {
    return mirrored(tile, out, false);
}

lbError lbCreateTileSetMirroredHorizontally(const lbTileSet* set, lbTileSet** out) {
    return mirroredSet(set, out, true);
}

lbError lbCreateTileSetMirroredVertically(const lbTileSet* set, lbTileSet** out) {
    return mirroredSet(set, out, false);
}

lbError lbGetTileChannel(const lbTile* tile, int32_t channel, lbTile* out) {
    if (channel < 0 || channel >= lbGetChannelCount(tile->channelDetails)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lbTile view = viewOf(*tile);
    // The layout becomes one channel of no particular order. For interleaved RGB floats, channel 2
    // adds 8 bytes while the pixel stride stays 12, so each step lands on the same channel of the
    // next pixel.
    view.channelDetails = LB_CHANNELS_1;
    view.channelStride = 0;
    view.dataOffset += int64_t(channel) * tile->channelStride;
    store(tile, view, out);
    return LB_ERROR_NONE;
}

lbError lbGetTileSetChannel(const lbTileSet* set, int32_t channel, lbTileSet** out) {
    if (channel < 0 || channel >= lbGetChannelCount(set->channelDetails)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    lbTileSet* made = nullptr;
    // A cutout over the set's whole rectangle supplies the views, so an empty set gives the
    // empty-region error and a regular set changes its kind as in any cutout.
    const lbError rc = lbGetTileSetCutout(set, &set->rect, &made);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    made->channelDetails = LB_CHANNELS_1;
    const int64_t count = lbGetTileCount(*made);
    for (int64_t i = 0; i < count; ++i) {
        // Reduced in place: store keeps the views' non-owning call-backs. The result is not looked
        // at, since the channel was checked above against the set's layout, which the tiles are
        // expected to share.
        lbGetTileChannel(&made->tiles[i], channel, &made->tiles[i]);
    }
    *out = made;
    return LB_ERROR_NONE;
}
