/*
 * Copies a rectangle of pixels between single tiles, tile sets and images, breaking every request
 * down to pairs of tiles. A pair is first clipped to the pixels both tiles hold; if their storage
 * matches, rows are moved with memcpy, otherwise a conversion routine is picked from the
 * destination's channel layout. The set and image forms only loop or dispatch, passing region and
 * offsets on unchanged, and stop at the first error without undoing tiles already written.
 */
#include "lbase/lbCopy.h"

#include <cstring>

#include "lbase/lbTile.h"

namespace {

// The region clipped to the source and, moved by the offsets, to the destination; false when
// nothing is left.
bool clipPair(const lbTile& source, const lbRect* region, int32_t dx, int32_t dy,
              const lbTile& destination, lbRect& r) {
    r = source.rect;
    if (region) {
        r = *region;
        lbIntersect1(source.rect.x, source.rect.y, source.rect.width, source.rect.height, &r);
    }
    if (r.width <= 0 || r.height <= 0) {
        return false;
    }
    // The sum is formed in 64 bits because a large offset could overflow int32_t; a moved corner
    // outside that range counts as no overlap.
    const int64_t mx = int64_t(r.x) + dx;
    const int64_t my = int64_t(r.y) + dy;
    if (mx < INT32_MIN || mx > INT32_MAX || my < INT32_MIN || my > INT32_MAX) {
        return false;
    }
    r.x = int32_t(mx);
    r.y = int32_t(my);
    lbIntersect1(destination.rect.x, destination.rect.y, destination.rect.width,
                 destination.rect.height, &r);
    // Moving back returns the region to source coordinates: with x = 10, width 20 and dx = -15 the
    // moved span starts at -5, a destination starting at 0 cuts it to x = 0, width 15, and the
    // result is x = 15, width 15.
    r.x = int32_t(int64_t(r.x) - dx);
    r.y = int32_t(int64_t(r.y) - dy);
    return r.width > 0 && r.height > 0;
}

// Both tiles store their samples alike: rows (per channel for planar and line-interleaved
// tiles) are copied as blocks.
bool plainCopyApplies(const lbTile& s, const lbTile& d, int32_t& blocksPerRow) {
    // Equal layouts are required as well as equal types, because memcpy keeps the channel order:
    // RGB to BGR must take the conversion path.
    if (s.sampleType != d.sampleType || s.channelDetails != d.channelDetails) {
        return false;
    }
    const lbBitmapFormat format = lbGetBitmapFormat(&s);
    if (format != lbGetBitmapFormat(&d)) {
        return false;
    }
    const int32_t bytes = lbGetBytesPerSample(s.sampleType);
    const int32_t channels = lbGetChannelCount(s.channelDetails);
    if (format == LB_BITMAP_INTERLEAVED) {
        blocksPerRow = 1;
        // A pixel stride of exactly one pixel's bytes leaves no gaps inside a row; with a single
        // channel the channel stride has no effect and is not compared.
        return s.pixelStride == channels * bytes && d.pixelStride == channels * bytes &&
               (channels == 1 || (s.channelStride == bytes && d.channelStride == bytes));
    }
    if (format == LB_BITMAP_PLANAR || format == LB_BITMAP_LINE_INTERLEAVED) {
        blocksPerRow = channels;
        return s.pixelStride == bytes && d.pixelStride == bytes;
    }
    return false;
}

lbError plainCopy(lbTile* s, const lbRect& r, int32_t dx, int32_t dy, lbTile* d,
                  int32_t blocksPerRow) {
    lbError rc = lbLockTile(s, LB_LOCKMODE_READ);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    rc = lbLockTile(d, LB_LOCKMODE_WRITE);
    if (rc != LB_ERROR_NONE) {
        lbUnlockTile(s);
        return rc;
    }
    // Width 100 in 8-bit RGB is one block of 300 bytes per row when interleaved, but three blocks
    // of 100 bytes when each channel has its own row.
    const int64_t rowBytes = int64_t(r.width) * lbGetBytesPerSample(s->sampleType) *
                             (blocksPerRow == 1 ? lbGetChannelCount(s->channelDetails) : 1);
    for (int32_t c = 0; c < blocksPerRow; ++c) {
        for (int32_t y = r.y; y < r.y + r.height; ++y) {
            std::memcpy(
                d->data + lbPixelOffset(*d, r.x + dx, y + dy) + int64_t(c) * d->channelStride,
                s->data + lbPixelOffset(*s, r.x, y) + int64_t(c) * s->channelStride,
                size_t(rowBytes));
        }
    }
    // Both tiles are unlocked before either result is looked at, so a failed source unlock cannot
    // leave the destination locked; the source's error wins.
    const lbError sourceUnlock = lbUnlockTile(s);
    const lbError destinationUnlock = lbUnlockTile(d);
    return sourceUnlock != LB_ERROR_NONE ? sourceUnlock : destinationUnlock;
}

}  // namespace

lbError lbCopyTile2Tile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                        lbTile* destination) {
    if (!source || !destination) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    lbRect r;
    // The conversion routines do not clip, so this has to come first; a pair without common pixels
    // is a success and neither tile is locked.
    if (!clipPair(*source, region, dx, dy, *destination, r)) {
        return LB_ERROR_NONE;
    }
    int32_t blocksPerRow = 0;
    if (plainCopyApplies(*source, *destination, blocksPerRow)) {
        return plainCopy(source, r, dx, dy, destination, blocksPerRow);
    }
    const lbChannelDetails layout = destination->channelDetails;
    // RGB, BGR and gray destinations are dispatched before the channel counts are compared, so a
    // source with another number of channels still reaches these routines, for example four
    // channels into RGB.
    if (layout == LB_CHANNELS_RGB || layout == LB_CHANNELS_BGR) {
        return lbCopy2RGBThreeChannelTile(source, &r, dx, dy, destination);
    }
    if (layout == LB_CHANNELS_GRAY) {
        return lbCopy2SingleChannelTile(source, &r, dx, dy, destination);
    }
    const int32_t channels = lbGetChannelCount(source->channelDetails);
    if (channels != lbGetChannelCount(layout)) {
        return LB_ERROR_CHANNEL_MISMATCH;
    }
    switch (channels) {
        case 1:
            return lbCopy2SingleChannelTile(source, &r, dx, dy, destination);
        case 2:
            return lbCopy2TwoChannelTile(source, &r, dx, dy, destination);
        case 3:
            return lbCopy2ThreeChannelTile(source, &r, dx, dy, destination);
        case 4:
            return lbCopy2FourChannelTile(source, &r, dx, dy, destination);
        default:
            return LB_ERROR_UNSUPPORTED_CONVERSION;
    }
}

// Tiles are copied in index order, so where source tiles overlap the later one wins; destination
// pixels that no source tile covers keep their values.
lbError lbCopyTileSet2Tile(lbTileSet* source, const lbRect* region, int32_t dx, int32_t dy,
                           lbTile* destination) {
    const int64_t count = lbGetTileCount(*source);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbCopyTile2Tile(&source->tiles[i], region, dx, dy, destination);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

lbError lbCopyTile2TileSet(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                           lbTileSet* destination) {
    const int64_t count = lbGetTileCount(*destination);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbCopyTile2Tile(source, region, dx, dy, &destination->tiles[i]);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

// Each destination tile is offered every source tile, so 3 source and 4 destination tiles give 12
// clipped attempts.
lbError lbCopyTileSet2TileSet(lbTileSet* source, const lbRect* region, int32_t dx, int32_t dy,
                              lbTileSet* destination) {
    const int64_t count = lbGetTileCount(*destination);
    for (int64_t i = 0; i < count; ++i) {
        const lbError rc = lbCopyTileSet2Tile(source, region, dx, dy, &destination->tiles[i]);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    return LB_ERROR_NONE;
}

lbError lbCopyImage2Tile(lbImage* source, const lbRect* region, int32_t dx, int32_t dy,
                         lbTile* destination) {
    if (source->kind == LB_IMAGE_TILESET) {
        return lbCopyTileSet2Tile(&source->tileSet, region, dx, dy, destination);
    }
    if (source->kind == LB_IMAGE_TILE) {
        return lbCopyTile2Tile(&source->tile, region, dx, dy, destination);
    }
    return LB_ERROR_UNSUPPORTED_IMAGE_KIND;
}

lbError lbCopyImage2Image(lbImage* source, const lbRect* region, int32_t dx, int32_t dy,
                          lbImage* destination) {
    const bool sourceSet = source->kind == LB_IMAGE_TILESET;
    const bool destinationSet = destination->kind == LB_IMAGE_TILESET;
    // Both kinds are checked up front, so an unsupported destination is refused before anything is
    // copied.
    if ((!sourceSet && source->kind != LB_IMAGE_TILE) ||
        (!destinationSet && destination->kind != LB_IMAGE_TILE)) {
        return LB_ERROR_UNSUPPORTED_IMAGE_KIND;
    }
    if (sourceSet) {
        return destinationSet
                   ? lbCopyTileSet2TileSet(&source->tileSet, region, dx, dy, &destination->tileSet)
                   : lbCopyTileSet2Tile(&source->tileSet, region, dx, dy, &destination->tile);
    }
    return destinationSet ? lbCopyTile2TileSet(&source->tile, region, dx, dy, &destination->tileSet)
                          : lbCopyTile2Tile(&source->tile, region, dx, dy, &destination->tile);
}

lbError lbCreateTileCopy(lbTile* source, const lbRect* region, lbSampleType sampleType,
                         lbChannelDetails details, lbBitmapFormat format, lbTile** tile) {
    lbRect r = source->rect;
    if (region) {
        r = *region;
        lbIntersect1(source->rect.x, source->rect.y, source->rect.width, source->rect.height, &r);
    }
    lbTile* created = nullptr;
    lbError rc = lbCreateTile(&r, sampleType, details, format, &created, 32);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    // The new tile keeps the source coordinates of the region, so the offsets are zero. On failure
    // it is destroyed and *tile is left unchanged; on success the caller owns it.
    rc = lbCopyTile2Tile(source, &r, 0, 0, created);
    if (rc != LB_ERROR_NONE) {
        lbDestroyTile(created);
        return rc;
    }
    *tile = created;
    return LB_ERROR_NONE;
}
