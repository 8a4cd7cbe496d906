/* The closest-colour tile and the resets of tiles and transforms. */
#include <stdio.h>

#include "classic/tile/lbTileSet.h"
#include "plugin/rinmoor/engine/rinmoor2_engine.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Turns each YCbCr pixel into the one-byte number of its colour cell and, if a rectangle is given,
   extends the result to fill it. The same file zeroes tiles in place, alone or as all the bands of
   a transform, and prints rectangles. */
lbError rinmoor2_createClosestColorImage(const lbTile* tile, const lbRect* rect, lbTile** out) {
    if (!tile) {
        *out = NULL;
        return LB_ERROR_NONE;
    }
    lbError error = rinmoor2_checkYCbCr(tile);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    lbRect area = tile->rect;
    if (rect) {
        /* Cells are computed only where the tile has pixels; the rest of the rectangle is filled
           by the border step below. */
        lbIntersect2(&tile->rect, rect, &area);
    }
    lbTile* cells = NULL;
    error = lbCreateTile(&area, LB_SAMPLE_UINT8, LB_CHANNELS_1, LB_BITMAP_PLANAR, &cells);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    for (int y = area.y; y < area.y + area.height; ++y) {
        const float* ys = rinmoor2_floatAt(tile, 0, area.x, y);
        const float* cbs = rinmoor2_floatAt(tile, 1, area.x, y);
        const float* crs = rinmoor2_floatAt(tile, 2, area.x, y);
        unsigned char* row = lbGetPixelAddress(cells, area.x, y);
        /* The byte stride becomes a stride in floats, so one loop serves both layouts: 4 bytes
           give 1 for separate planes, 12 bytes give 3 for interleaved channels. */
        int step = tile->pixelStride / (int)sizeof(float);
        for (int i = 0; i < area.width; ++i) {
            row[i] = (unsigned char)rinmoor2_colorCell(ys[i * step], cbs[i * step], crs[i * step]);
        }
    }
    if (rect) {
        /* Each margin is the part of the rectangle the tile did not reach: a rectangle from -8
           over a tile from 0 needs 8 columns on the left. */
        int left = area.x - rect->x;
        int top = area.y - rect->y;
        int right = (rect->x + rect->width) - (area.x + area.width);
        int bottom = (rect->y + rect->height) - (area.y + area.height);
        if (left > 0 || top > 0 || right > 0 || bottom > 0) {
            lbTile* bounded = NULL;
            error = lwave_image_createBoundedCopy(cells, left, top, right, bottom,
                                                  lwave_BorderRepeatLast, &bounded);
            /* Released before the error test, so the unextended tile is freed whether or not the
               copy succeeded. */
            lbDestroyTile(cells);
            if (error != LB_ERROR_NONE) {
                return error;
            }
            cells = bounded;
        }
    }
    *out = cells;
    return LB_ERROR_NONE;
}

lbError rinmoor2_resetTile(lbTile* tile) {
    /* Any layout other than a single channel is cleared as three channels. */
    int channels = lbGetChannelCount(tile->channelDetails) == 1 ? 1 : 3;
    int bytes = lbGetBytesPerSample(tile->sampleType);
    for (int y = tile->rect.y; y < tile->rect.y + tile->rect.height; ++y) {
        for (int x = tile->rect.x; x < tile->rect.x + tile->rect.width; ++x) {
            unsigned char* pixel = lbGetPixelAddress(tile, x, y);
            for (int k = 0; k < channels; ++k) {
                /* Stepping by the channel stride works for planar and interleaved tiles alike; the
                   cast keeps the product from overflowing an int on large planes. */
                unsigned char* sample = pixel + (ptrdiff_t)k * tile->channelStride;
                /* Clearing byte by byte fits every sample size, and all-zero bytes are also 0.0 as
                   a float. */
                for (int b = 0; b < bytes; ++b) {
                    sample[b] = 0;
                }
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_resetTransform(lwave_Transform2D* transform) {
    for (int level = 0; level < lwave_MaxLevels; ++level) {
        lbTile* bands[3] = {transform->firstDetail[level], transform->secondDetail[level],
                            transform->thirdDetail[level]};
        for (int b = 0; b < 3; ++b) {
            /* Levels the transform does not use have null bands. The result of the reset can be
               ignored because it reports no errors. */
            if (bands[b]) {
                rinmoor2_resetTile(bands[b]);
            }
        }
    }
    if (transform->coarse) {
        rinmoor2_resetTile(transform->coarse);
    }
    return LB_ERROR_NONE;
}

void rinmoor2_printRect(const char* text, const lbRect* rect) {
    printf("%s %d %d %d %d\n", text, rect->x, rect->y, rect->width, rect->height);
    fflush(stdout);
}
