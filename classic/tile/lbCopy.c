/* The general tile copy: clipping, block moves between identical packed formats and
 * the dispatch to the worker families by the target's channels. */
#include "classic/tile/lbCopy.h"

#include <string.h>

/* Clips the source region to both tiles; 0 when nothing is left. */
static int clipRegion(const lbTile* source, const lbRect* region, int offX, int offY,
                      const lbTile* target, lbRect* out) {
    /* Starts from the whole source rectangle; a region can only narrow it, so the result stays
       inside the source whatever the caller passes. */
    lbRect r = source->rect;
    if (region) {
        lbIntersect2(&r, region, &r);
    }
    if (r.width <= 0 || r.height <= 0) {
        return 0;
    }
    const lbRect* t = &target->rect;
    /* The edges are held in 64 bits because x + width, or a target edge minus an offset, can leave
       the 32-bit range. */
    int64_t x0 = r.x, y0 = r.y, x1 = (int64_t)r.x + r.width, y1 = (int64_t)r.y + r.height;
    /* The target rectangle is shifted back by the offsets so that both rectangles are compared in
       source coordinates. With a target of x 0, width 100 and offX 20 it spans -20 to 80 here, so
       a source of 0 to 100 is cut to 0 to 80 and lands on target columns 20 to 99. */
    int64_t tx0 = (int64_t)t->x - offX, ty0 = (int64_t)t->y - offY;
    int64_t tx1 = tx0 + t->width, ty1 = ty0 + t->height;
    x0 = x0 > tx0 ? x0 : tx0;
    y0 = y0 > ty0 ? y0 : ty0;
    x1 = x1 < tx1 ? x1 : tx1;
    y1 = y1 < ty1 ? y1 : ty1;
    if (x1 <= x0 || y1 <= y0) {
        return 0;
    }
    out->x = (int32_t)x0;
    out->y = (int32_t)y0;
    out->width = (int32_t)(x1 - x0);
    out->height = (int32_t)(y1 - y0);
    return 1;
}

/* Identical formats whose pixels are packed copy with block moves: interleaved tiles
 * one run per row (channel 0 first, so the channel stride must be one sample),
 * planar tiles one run per row and channel. Row strides may have either sign. */
static int copyBlocks(const lbTile* source, const lbRect* r, int offX, int offY, lbTile* target) {
    /* Raw bytes are moved below, so sample type, channel arrangement and layout must all agree; a
       BGR to RGB copy, for example, returns 0 here and is left to the converters. */
    if (source->sampleType != target->sampleType ||
        source->channelDetails != target->channelDetails) {
        return 0;
    }
    lbBitmapFormat format = lbGetBitmapFormat(source);
    if (format != lbGetBitmapFormat(target)) {
        return 0;
    }
    const int32_t b = lbGetBytesPerSample(source->sampleType);
    const int32_t n = lbGetChannelCount(source->channelDetails);
    int planes;
    size_t run;
    /* Packed means that neither pixels nor channels leave gaps. Three 8-bit channels need a pixel
       stride of 3 and a channel stride of 1, and a row of 10 pixels is then one run of 30 bytes. */
    if (format == LB_BITMAP_INTERLEAVED && source->pixelStride == n * b &&
        target->pixelStride == n * b && source->channelStride == b && target->channelStride == b) {
        planes = 1;
        run = (size_t)r->width * n * b;
    } else if (format == LB_BITMAP_PLANAR && source->pixelStride == b && target->pixelStride == b) {
        /* The channel strides may differ between planar tiles, since each side steps to plane k by
           its own stride. */
        planes = n;
        run = (size_t)r->width * b;
    } else {
        return 0;
    }
    for (int k = 0; k < planes; ++k) {
        for (int y = r->y; y < r->y + r->height; ++y) {
            const unsigned char* from =
                lbGetPixelAddress(source, r->x, y) + (ptrdiff_t)k * source->channelStride;
            unsigned char* to = lbGetPixelAddress(target, r->x + offX, y + offY) +
                                (ptrdiff_t)k * target->channelStride;
            /* Source and target runs may be the same memory, as when a tile is copied onto itself,
               which memcpy would not permit. */
            memmove(to, from, run);
        }
    }
    return 1;
}

lbError lbCopyTile2Tile(const lbTile* source, const lbRect* region, int offX, int offY,
                        lbTile* target) {
    lbRect r;
    /* Clipping has to come first because neither copyBlocks nor the family copies clip. An empty
       intersection counts as success and leaves the target untouched. */
    if (!clipRegion(source, region, offX, offY, target, &r)) {
        return LB_ERROR_NONE;
    }
    if (copyBlocks(source, &r, offX, offY, target)) {
        return LB_ERROR_NONE;
    }
    /* RGB, BGR and grey targets are handled before the channel counts are compared, because they
       take the source by colour and not by position. An RGB source can therefore reach a grey
       target. */
    if (target->channelDetails == LB_CHANNELS_RGB || target->channelDetails == LB_CHANNELS_BGR) {
        return lbCopy2RGBThreeChannelTile(source, &r, offX, offY, target);
    }
    if (target->channelDetails == LB_CHANNELS_GREY) {
        return lbCopy2SingleChannelTile(source, &r, offX, offY, target);
    }
    /* From here on channel k goes to channel k, so both tiles need the same number of channels. */
    int channels = lbGetChannelCount(source->channelDetails);
    if (channels != lbGetChannelCount(target->channelDetails)) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    switch (channels) {
        case 1:
            return lbCopy2SingleChannelTile(source, &r, offX, offY, target);
        case 2:
            return lbCopy2TwoChannelTile(source, &r, offX, offY, target);
        case 3:
            return lbCopy2ThreeChannelTile(source, &r, offX, offY, target);
        case 4:
            return lbCopy2FourChannelTile(source, &r, offX, offY, target);
        default:
            return LB_ERROR_NOT_SUPPORTED;
    }
}

lbError lbCreateTileCopy(const lbTile* source, const lbRect* region, lbSampleType sampleType,
                         lbChannelDetails channelDetails, lbBitmapFormat format, lbTile** copy) {
    lbRect r = source->rect;
    if (region) {
        lbIntersect2(&r, region, &r);
    }
    lbTile* created;
    lbError error = lbCreateTile(&r, sampleType, channelDetails, format, &created);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The new tile keeps the source's image coordinates, so both offsets are 0. If the copy fails,
       the tile is destroyed here, as the caller never receives a pointer to it. */
    error = lbCopyTile2Tile(source, &r, 0, 0, created);
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(created);
        return error;
    }
    *copy = created;
    return LB_ERROR_NONE;
}
