/* Classification of a tile's memory layout from its strides, the packing tests and
 * the byte size of its samples. Stride magnitudes are taken in 64 bits so that the
 * most negative stride has a magnitude as well. */
#include "classic/tile/lbTile.h"

typedef struct {
    int64_t c, p, r;    /* magnitudes of the channel, pixel and row strides */
    int64_t n, w, h, b; /* channel count, width, height, bytes per sample */
} strideShape;

static int64_t magnitude(int32_t stride) {
    return stride < 0 ? -(int64_t)stride : stride;
}

static strideShape shapeOf(const lbTile* tile) {
    strideShape s;
    s.c = magnitude(tile->channelStride);
    s.p = magnitude(tile->pixelStride);
    s.r = magnitude(tile->rowStride);
    s.n = lbGetChannelCount(tile->channelDetails);
    s.w = tile->rect.width;
    s.h = tile->rect.height;
    s.b = lbGetBytesPerSample(tile->sampleType);
    return s;
}

lbBitmapFormat lbGetBitmapFormat(const lbTile* tile) {
    if (!tile) {
        return LB_BITMAP_UNKNOWN;
    }
    strideShape s = shapeOf(tile);
    /* Equal strides are accepted only for a single row or column. An 8-bit interleaved RGB tile
       one pixel wide has 3 for both and is therefore reported as planar. */
    if (s.p == s.r) {
        return (s.w == 1 || s.h == 1) ? LB_BITMAP_PLANAR : LB_BITMAP_UNKNOWN;
    }
    /* With one channel the channel stride is never stepped, so it is ignored and an interleaved
       grey tile counts as planar. */
    if (s.n == 1) {
        return s.p < s.r ? LB_BITMAP_PLANAR : LB_BITMAP_PLANAR_COLUMN_MAJOR;
    }
    if (s.p < s.r) {
        if (s.c < s.p) {
            return LB_BITMAP_INTERLEAVED;
        }
        if (s.c < s.r) {
            return LB_BITMAP_ROW_INTERLEAVED;
        }
        /* Equal channel and row strides stay unknown: a planar RGB tile of 10 x 1 has 10 for both. */
        return s.r < s.c ? LB_BITMAP_PLANAR : LB_BITMAP_UNKNOWN;
    }
    if (s.c < s.r) {
        return LB_BITMAP_INTERLEAVED_COLUMN_MAJOR;
    }
    if (s.c < s.p) {
        return LB_BITMAP_COLUMN_INTERLEAVED;
    }
    return s.p < s.c ? LB_BITMAP_PLANAR_COLUMN_MAJOR : LB_BITMAP_UNKNOWN;
}

/* Tests the innermost dimension, whichever it is: the smallest stride must equal the sample size,
   so neighbouring samples touch. */
int lbIsDim1PackedTile(const lbTile* tile) {
    strideShape s = shapeOf(tile);
    int64_t smallest = s.c < s.p ? s.c : s.p;
    if (s.r < smallest) {
        smallest = s.r;
    }
    return smallest == s.b;
}

/* Tests the middle dimension: its stride must be the innermost stride times the innermost extent.
   For 8-bit interleaved RGB that is 3 == 1 * 3. */
int lbIsDim2PackedTile(const lbTile* tile) {
    strideShape s = shapeOf(tile);
    if (s.p < s.r) {
        if (s.c < s.p) {
            return s.p == s.c * s.n;
        }
        if (s.c < s.r) {
            return s.c == s.p * s.w;
        }
        return s.r < s.c && s.r == s.p * s.w;
    }
    if (s.c < s.r) {
        return s.r == s.c * s.n;
    }
    if (s.c < s.p) {
        return s.c == s.r * s.h;
    }
    return s.p < s.c && s.p == s.r * s.h;
}

/* Tests the outermost dimension in the same way. Interleaved RGB rows 10 pixels wide but padded to
   32 bytes fail here, as 32 is not 3 * 10, though they pass the first two tests. Equal pixel and
   row strides always fail. */
int lbIsDim3PackedTile(const lbTile* tile) {
    strideShape s = shapeOf(tile);
    if (s.p < s.r) {
        if (s.c < s.p) {
            return s.r == s.p * s.w;
        }
        if (s.c < s.r) {
            return s.r == s.c * s.n;
        }
        return s.r < s.c && s.c == s.r * s.h;
    }
    if (s.r < s.p) {
        if (s.c < s.r) {
            return s.p == s.r * s.h;
        }
        if (s.c < s.p) {
            return s.p == s.c * s.n;
        }
        return s.p < s.c && s.c == s.p * s.w;
    }
    return 0;
}

int lbIsPackedTile(const lbTile* tile) {
    return lbIsDim1PackedTile(tile) && lbIsDim2PackedTile(tile) && lbIsDim3PackedTile(tile);
}

int lbIsPackedRowTile(const lbTile* tile) {
    strideShape s = shapeOf(tile);
    if (s.p < s.r) {
        /* Interleaved and row-interleaved tiles must be packed throughout, so padded rows fail;
           planar tiles need contiguous rows only, and the distance between planes is free. */
        if (s.c < s.r) {
            return lbIsPackedTile(tile);
        }
        return s.r < s.c && s.p == s.b && s.r == s.p * s.w;
    }
    if (s.r < s.p) {
        if (s.c < s.r) {
            return s.c == s.b && s.r == s.c * s.n;
        }
        return s.c != s.p && s.r == s.b;
    }
    return 0;
}

/* Multiplies the outermost stride by its extent, so padding is included: 4 interleaved rows of
   stride 32 take 128 bytes. Magnitudes make bottom-up tiles come out the same. Planar sizes count
   each plane as its rows only and do not look at the channel stride. */
int64_t lbGetTileMemSize(const lbTile* tile) {
    strideShape s = shapeOf(tile);
    switch (lbGetBitmapFormat(tile)) {
        case LB_BITMAP_INTERLEAVED:
        case LB_BITMAP_ROW_INTERLEAVED:
            return s.h * s.r;
        case LB_BITMAP_INTERLEAVED_COLUMN_MAJOR:
        case LB_BITMAP_COLUMN_INTERLEAVED:
            return s.w * s.p;
        case LB_BITMAP_PLANAR:
            return s.n * s.h * s.r;
        case LB_BITMAP_PLANAR_COLUMN_MAJOR:
            return s.n * s.w * s.p;
        default:
            /* Without a known layout the samples are taken as packed, from the bit count in the
               sample type: 3 * 8 / 8 * 10 * 1 is 30 bytes for the 10 x 1 planar tile. */
            return s.n * (int64_t)(tile->sampleType & 0xFFFF) / 8 * s.w * s.h;
    }
}
