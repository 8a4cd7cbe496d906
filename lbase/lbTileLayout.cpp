/*
 * Works out how a tile lies in memory from its channel, pixel and row strides (c, p and r below).
 * The layout, byte size and packing answers are derived on each call from stride magnitudes, so
 * rows stored bottom-up with a negative stride classify like top-down ones. lbSetDefaultStrides
 * goes the other way, from a format to strides, and has to run before the queries mean anything on
 * a freshly reset tile.
 */
#include <cstdlib>

#include "lbase/lbTile.h"

namespace {

struct Strides {
    int64_t c;
    int64_t p;
    int64_t r;
    int64_t n;
    int64_t w;
    int64_t h;
};

Strides stridesOf(const lbTile& tile) {
    return {std::llabs(tile.channelStride),
            std::llabs(tile.pixelStride),
            std::llabs(tile.rowStride),
            lbGetChannelCount(tile.channelDetails),
            tile.rect.width,
            tile.rect.height};
}

struct Dim {
    int64_t stride;
    int32_t signedStride;
    int32_t size;
};

// The three dimensions ordered by stride magnitude; ties keep channels, width, height.
void orderedDims(const lbTile& tile, Dim out[3]) {
    out[0] = {std::llabs(tile.channelStride), tile.channelStride,
              lbGetChannelCount(tile.channelDetails)};
    out[1] = {std::llabs(tile.pixelStride), tile.pixelStride, tile.rect.width};
    out[2] = {std::llabs(tile.rowStride), tile.rowStride, tile.rect.height};
    // Insertion sort; the strict comparison is what keeps ties in place. Strides c = 1, p = 3, r =
    // 32 stay channels, width, height, while c = 48, p = 1, r = 12 become width, height, channels.
    for (int i = 1; i < 3; ++i) {
        for (int j = i; j > 0 && out[j].stride < out[j - 1].stride; --j) {
            const Dim t = out[j];
            out[j] = out[j - 1];
            out[j - 1] = t;
        }
    }
}

Dim dimAt(const lbTile* tile, int index) {
    Dim dims[3];
    orderedDims(*tile, dims);
    return dims[index];
}

// The smallest multiple of a that is not below v, for v >= 0 and a > 0: v = 10 and a = 4 give 13 -
// 13 % 4 = 12. The alignment need not be a power of two.
int64_t roundUp(int64_t v, int64_t a) {
    return (v + a - 1) - ((v + a - 1) % a);
}

bool fits32(int64_t v) {
    return v >= INT32_MIN && v <= INT32_MAX;
}

}  // namespace

// A dimension of extent 1 is never stepped along, so its stride is left out: width 1 compares c
// with r, height 1 compares c with p. Otherwise the smaller of p and r tells rows from columns,
// and the place of c among them picks the layout: p = 1, c = 12, r = 36 is line interleaved. The
// layout is undefined when p equals r, or when c equals the larger of the two.
lbBitmapFormat lbGetBitmapFormat(const lbTile* tile) {
    if (!tile) {
        return LB_BITMAP_UNDEFINED;
    }
    const Strides s = stridesOf(*tile);
    if (tile->channelDetails >= 0x10000 && tile->channelDetails <= 0x1ffff) {
        if (s.w == 1 || s.h == 1 || s.p < s.r) {
            return LB_BITMAP_PLANAR;
        }
        return s.r < s.p ? LB_BITMAP_PLANAR_COLUMNS : LB_BITMAP_UNDEFINED;
    }
    if (s.w == 1) {
        if (s.h == 1) {
            return LB_BITMAP_PLANAR;
        }
        return s.c < s.r ? LB_BITMAP_INTERLEAVED
                         : (s.r < s.c ? LB_BITMAP_PLANAR : LB_BITMAP_UNDEFINED);
    }
    if (s.h == 1) {
        return s.c < s.p ? LB_BITMAP_INTERLEAVED
                         : (s.p < s.c ? LB_BITMAP_PLANAR : LB_BITMAP_UNDEFINED);
    }
    if (s.p < s.r) {
        if (s.c < s.p) {
            return LB_BITMAP_INTERLEAVED;
        }
        if (s.c < s.r) {
            return LB_BITMAP_LINE_INTERLEAVED;
        }
        return s.c > s.r ? LB_BITMAP_PLANAR : LB_BITMAP_UNDEFINED;
    }
    if (s.r < s.p) {
        if (s.c < s.r) {
            return LB_BITMAP_INTERLEAVED_COLUMNS;
        }
        if (s.c < s.p) {
            return LB_BITMAP_LINE_INTERLEAVED_COLUMNS;
        }
        return s.c > s.p ? LB_BITMAP_PLANAR_COLUMNS : LB_BITMAP_UNDEFINED;
    }
    return LB_BITMAP_UNDEFINED;
}

// Row padding counts: 10 x 4 pixels of three one-byte channels with rows aligned to 4 take 32 * 4
// = 128 bytes interleaved and 3 * 4 * 12 = 144 planar. The planar size does not consult c, so it
// takes the planes to lie directly one after another. An undefined layout gets the unpadded size.
int64_t lbGetTileMemSize(const lbTile* tile) {
    const Strides s = stridesOf(*tile);
    switch (lbGetBitmapFormat(tile)) {
        case LB_BITMAP_INTERLEAVED:
        case LB_BITMAP_LINE_INTERLEAVED:
            return s.r * s.h;
        case LB_BITMAP_PLANAR:
            return s.n * s.h * s.r;
        case LB_BITMAP_INTERLEAVED_COLUMNS:
        case LB_BITMAP_LINE_INTERLEAVED_COLUMNS:
            return s.p * s.w;
        case LB_BITMAP_PLANAR_COLUMNS:
            return s.n * s.w * s.p;
        default:
            return (s.n * (tile->sampleType & 0xffff)) / 8 * s.w * s.h;
    }
}

int32_t lbGetDim1Stride(const lbTile* tile) {
    return dimAt(tile, 0).signedStride;
}
int32_t lbGetDim2Stride(const lbTile* tile) {
    return dimAt(tile, 1).signedStride;
}
int32_t lbGetDim3Stride(const lbTile* tile) {
    return dimAt(tile, 2).signedStride;
}
int32_t lbGetDim1Size(const lbTile* tile) {
    return dimAt(tile, 0).size;
}
int32_t lbGetDim2Size(const lbTile* tile) {
    return dimAt(tile, 1).size;
}
int32_t lbGetDim3Size(const lbTile* tile) {
    return dimAt(tile, 2).size;
}

int lbIsDim1PackedTile(const lbTile* tile) {
    return dimAt(tile, 0).stride == lbGetBytesPerSample(tile->sampleType) ? 1 : 0;
}

// Tests whether the middle stride equals the extent times the stride of the innermost dimension: p
// = n * c interleaved, c = w * p line interleaved, r = w * p planar. The column layouts swap p
// with r and w with h. A planar row of 10 one-byte samples padded to 12 fails, since 12 is not 10.
int lbIsDim2PackedTile(const lbTile* tile) {
    const Strides s = stridesOf(*tile);
    bool packed;
    if (s.p < s.r) {
        packed = s.c < s.p   ? s.p == s.n * s.c
                 : s.c < s.r ? s.c == s.w * s.p
                 : s.c > s.r ? s.r == s.w * s.p
                             : false;
    } else {
        packed = s.c < s.r   ? s.r == s.n * s.c
                 : s.c < s.p ? s.c == s.h * s.r
                 : s.c > s.p ? s.p == s.h * s.r
                             : false;
    }
    return packed ? 1 : 0;
}

int lbIsDim3PackedTile(const lbTile* tile) {
    const Strides s = stridesOf(*tile);
    bool packed = false;
    if (s.p < s.r) {
        packed = s.c < s.p   ? s.r == s.w * s.p
                 : s.c < s.r ? s.r == s.n * s.c
                 : s.c > s.r ? s.c == s.h * s.r
                             : false;
    } else if (s.p > s.r) {
        packed = s.c < s.r   ? s.p == s.h * s.r
                 : s.c < s.p ? s.p == s.n * s.c
                 : s.c > s.p ? s.c == s.w * s.p
                             : false;
    }
    return packed ? 1 : 0;
}

int lbIsPackedTile(const lbTile* tile) {
    const Strides s = stridesOf(*tile);
    return lbGetTileMemSize(tile) == s.n * s.w * s.h * lbGetBytesPerSample(tile->sampleType) ? 1
                                                                                             : 0;
}

// Interleaved and line-interleaved rows need the whole tile packed. For planar rows the samples
// and rows must touch, but c is not tested beyond its order, so planes may lie apart.
int lbIsPackedRowTile(const lbTile* tile) {
    const Strides s = stridesOf(*tile);
    const int64_t sample = lbGetBytesPerSample(tile->sampleType);
    if (s.p < s.r) {
        if (s.c < s.r) {
            return lbIsPackedTile(tile);
        }
        if (s.c == s.r) {
            return 0;
        }
        return s.p == sample && lbIsDim2PackedTile(tile) ? 1 : 0;
    }
    if (s.p > s.r) {
        if (s.c < s.r) {
            return s.c == sample && lbIsDim2PackedTile(tile) ? 1 : 0;
        }
        return s.c != s.p && s.r == sample ? 1 : 0;
    }
    return 0;
}

// Strides that are already set are kept, and the others follow from them. The order inside a case
// matters: planar derives c from r, line interleaved derives r from c. For 10 x 4 pixels of three
// one-byte channels and alignment 4, planar gives r = 12, c = 48, p = 1 and line interleaved gives
// c = 12, r = 36, p = 1.
lbError lbSetDefaultStrides(lbTile* tile, lbBitmapFormat format, uint64_t rowAlignment) {
    const int64_t a = rowAlignment == 0 ? 1 : int64_t(rowAlignment & 0x7fffffff);
    const int64_t s = lbGetBytesPerSample(tile->sampleType);
    const int64_t n = lbGetChannelCount(tile->channelDetails);
    const int64_t w = tile->rect.width;
    int64_t c = tile->channelStride;
    int64_t r = tile->rowStride;
    int64_t p = tile->pixelStride;
    switch (format) {
        case LB_BITMAP_INTERLEAVED:
            c = c ? c : s;
            r = r ? r : roundUp(w * s * n, a);
            p = p ? p : s * n;
            break;
        case LB_BITMAP_PLANAR:
            r = r ? r : roundUp(w * s, a);
            c = c ? c : int64_t(tile->rect.height) * r;
            p = p ? p : s;
            break;
        case LB_BITMAP_LINE_INTERLEAVED:
            c = c ? c : roundUp(w * s, a);
            r = r ? r : n * c;
            p = p ? p : s;
            break;
        default:
            return LB_ERROR_UNSUPPORTED_BITMAP_FORMAT;
    }
    // Checked before anything is stored, so a refusal leaves the tile's strides as they were.
    if (!fits32(c) || !fits32(r) || !fits32(p)) {
        return LB_ERROR_INVALID_ARGUMENT;
    }
    tile->channelStride = int32_t(c);
    tile->rowStride = int32_t(r);
    tile->pixelStride = int32_t(p);
    return LB_ERROR_NONE;
}
