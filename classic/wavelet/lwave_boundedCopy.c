/*
 * Makes planar copies of tiles widened by a border, and provides three-slot fills, limiting to a
 * range and subsampled views. For a bounded copy the samples are first copied into the new tile at
 * their own coordinates; fillBorder then reads only from that tile and asks mapIndex which sample
 * each border position takes. Fills and limits find their slots through lbPixel offsets and so
 * need no code per layout. Limiting walks the target's rectangle and reads the source at the same
 * coordinates, so the source must cover it. Nothing is kept between calls.
 */
#include "classic/wavelet/lwave_boundedCopy.h"

#include <string.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbPixel.h"

/* The source index that border position u (relative to the source's first sample)
 * takes, for a source of n samples. */
static int mapIndex(int u, int n, lwave_BorderTreatment treatment) {
    /* With n = 4, position -2 takes sample 0 and position 5 takes sample 3. */
    if (treatment == lwave_BorderRepeatLast) {
        return u < 0 ? 0 : u >= n ? n - 1 : u;
    }
    if (treatment == lwave_BorderWrapAround) {
        /* In C the remainder keeps the sign of the dividend, so positions left of the source need
           n added: for n = 4, -1 gives -1 and then 3, while 5 gives 1. n must be at least 1, here
           and below. */
        const int m = u % n;
        return m < 0 ? m + n : m;
    }
    /* Reflection repeats the edge sample, so the pattern has a period of 2 * n. For n = 4,
       position -1 becomes 7 and then 8 - 1 - 7 = 0, -2 gives 1, and 4 gives 3. Thanks to the
       remainder, borders wider than the source keep bouncing back and forth. */
    const int period = 2 * n;
    int m = u % period;
    if (m < 0) {
        m += period;
    }
    return m < n ? m : period - 1 - m;
}

/* Fills the border of a planar tile that holds the source's samples in its middle,
 * every channel alike: first the left and right runs of the middle rows, then whole
 * border rows from the rows they map to. */
static void fillBorder(lbTile* tile, const lbRect* middle, lwave_BorderTreatment treatment) {
    const int bytes = lbGetBytesPerSample(tile->sampleType);
    const int channels = lbGetChannelCount(tile->channelDetails);
    /* From here on positions count from the tile's corner, not in image coordinates: left and top
       are where the source's samples begin. */
    const int left = middle->x - tile->rect.x;
    const int top = middle->y - tile->rect.y;
    const int right = tile->rect.width - left - middle->width;
    for (int c = 0; c < channels; ++c) {
        /* Widened before multiplying, so that the offset isn't computed as an int. */
        unsigned char* plane = tile->data + (ptrdiff_t)c * tile->channelStride;
        for (int y = top; y < top + middle->height; ++y) {
            unsigned char* row = plane + (ptrdiff_t)y * tile->rowStride;
            for (int x = 0; x < left; ++x) {
                /* The mapped index lies between 0 and width - 1, so reads come from the middle and
                   never from border samples. That makes the order of the writes within a row
                   irrelevant. */
                const int from = left + mapIndex(x - left, middle->width, treatment);
                memcpy(row + (ptrdiff_t)x * bytes, row + (ptrdiff_t)from * bytes, bytes);
            }
            for (int x = left + middle->width; x < left + middle->width + right; ++x) {
                const int from = left + mapIndex(x - left, middle->width, treatment);
                memcpy(row + (ptrdiff_t)x * bytes, row + (ptrdiff_t)from * bytes, bytes);
            }
        }
        for (int y = 0; y < tile->rect.height; ++y) {
            if (y >= top && y < top + middle->height) {
                continue;
            }
            /* Whole rows are copied, with the left and right runs filled above. This is what sets
               the corners, and it's why the middle rows have to be complete first. It relies on a
               positive row stride, which also serves as the byte count. */
            const int from = top + mapIndex(y - top, middle->height, treatment);
            memcpy(plane + (ptrdiff_t)y * tile->rowStride,
                   plane + (ptrdiff_t)from * tile->rowStride, (size_t)tile->rowStride);
        }
    }
}

/* The sample types for which repeating the last sample is accepted; the other treatments don't
   ask. */
static int hasEdgeRepetition(lbSampleType type) {
    return type == LB_SAMPLE_UINT8 || type == LB_SAMPLE_UINT16 || type == LB_SAMPLE_INT32 ||
           type == LB_SAMPLE_FLOAT32 || type == LB_SAMPLE_FLOAT64;
}

/* On success the caller owns the tile in *out and gives it back with lbDestroyTile. On failure
   *out is not written. */
lbError lwave_image_createBoundedCopy(const lbTile* source, int left, int top, int right,
                                      int bottom, lwave_BorderTreatment treatment, lbTile** out) {
    /* Any other treatment value leads to a border of zeros. */
    const int fromSource = treatment == lwave_BorderRepeatLast ||
                           treatment == lwave_BorderReflect || treatment == lwave_BorderWrapAround;
    /* An empty source has no sample to repeat, and mapIndex would divide by zero. */
    if (fromSource && (source->rect.width <= 0 || source->rect.height <= 0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    /* The rectangle grows around the source, which keeps its coordinates: x 0 and width 8 with 2
       on the left and 3 on the right give x -2 and width 13. */
    const lbRect rect = {source->rect.x - left, source->rect.y - top,
                         source->rect.width + left + right, source->rect.height + top + bottom};
    lbTile* tile = NULL;
    /* fillBorder needs the planar layout, where a row holds the samples of one channel side by
       side, whatever layout the source has. */
    lbError error =
        lbCreateTile(&rect, source->sampleType, source->channelDetails, LB_BITMAP_PLANAR, &tile);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* The other treatments write every sample: the middle by the copy, the border
     * from the middle. */
    if (!fromSource) {
        /* Has to happen before the copy, which it would otherwise wipe out. */
        memset(tile->data, 0, (size_t)lbGetTileMemSize(tile));
    }
    error = lbCopyTile2Tile(source, NULL, 0, 0, tile);
    /* Checked after the copy, so an error from the copy is the one reported when both apply. */
    if (error == LB_ERROR_NONE && treatment == lwave_BorderRepeatLast &&
        !hasEdgeRepetition(source->sampleType)) {
        error = LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (error != LB_ERROR_NONE) {
        lbDestroyTile(tile);
        return error;
    }
    if (fromSource) {
        lbRect middle;
        /* With borders of zero or more this is the source's rectangle itself. */
        lbIntersect2(&source->rect, &rect, &middle);
        fillBorder(tile, &middle, treatment);
    }
    *out = tile;
    return LB_ERROR_NONE;
}

/* Address of colour slot `offset` of pixel (x, y) of the tile the accessor is bound to. */
static inline unsigned char* slotAt(const lbTile* tile, int x, int y, int offset) {
    /* The offset is in bytes, and x and y are the tile's own coordinates rather than counts from
       its corner. */
    return lbGetPixelAddress(tile, x, y) + offset;
}

/* Clips to the target, so a rectangle that misses it has extents below 1 and the loops don't run.
   Values go in by memcpy because a slot's address need not be aligned for T. The offsets come from
   the target, so s0 reaches the red slot wherever the layout puts it. */
#define LWAVE_FILL3(SUFFIX, T)                                                                     \
    void lwave_image_fill3Channel_##SUFFIX(const lbRect* rect, T s0, T s1, T s2, lbTile* target) { \
        lbPixel pixel;                                                                             \
        memset(&pixel, 0, sizeof pixel);                                                           \
        lbPixelInitByTile(&pixel, target);                                                         \
        lbRect r;                                                                                  \
        lbIntersect2(rect, &target->rect, &r);                                                     \
        for (int y = r.y; y < r.y + r.height; ++y) {                                               \
            for (int x = r.x; x < r.x + r.width; ++x) {                                            \
                memcpy(slotAt(target, x, y, pixel.redOffset), &s0, sizeof s0);                     \
                memcpy(slotAt(target, x, y, pixel.greenOffset), &s1, sizeof s1);                   \
                memcpy(slotAt(target, x, y, pixel.blueOffset), &s2, sizeof s2);                    \
            }                                                                                      \
        }                                                                                          \
    }
/* The suffix must be chosen to match the target's sample type, since the functions write sizeof(T)
   bytes per slot without looking at it. */
LWAVE_FILL3(u8, uint8_t)
LWAVE_FILL3(u16, uint16_t)
LWAVE_FILL3(i32, int32_t)
LWAVE_FILL3(f32, float)
LWAVE_FILL3(f64, double)
#undef LWAVE_FILL3

#define LWAVE_LIMIT(NAME, T)                                                               \
    static inline T limit##NAME(T v, T lower, T upper) {                                   \
        return v < lower ? lower : upper < v ? upper : v;                                  \
    }                                                                                      \
    void lwave_image_limit##NAME(const lbTile* source, T lower, T upper, lbTile* target) { \
        lbPixel in, out;                                                                   \
        memset(&in, 0, sizeof in);                                                         \
        memset(&out, 0, sizeof out);                                                       \
        lbPixelInitByTile(&in, source);                                                    \
        lbPixelInitByTile(&out, target);                                                   \
        const int offsets[3][2] = {{in.redOffset, out.redOffset},                          \
                                   {in.greenOffset, out.greenOffset},                      \
                                   {in.blueOffset, out.blueOffset}};                       \
        const lbRect* r = &target->rect;                                                   \
        for (int y = r->y; y < r->y + r->height; ++y) {                                    \
            for (int x = r->x; x < r->x + r->width; ++x) {                                 \
                lbPixelMoveTo(&in, x, y);                                                  \
                for (int slot = 0; slot < 3; ++slot) {                                     \
                    T v;                                                                   \
                    memcpy(&v, in.current + offsets[slot][0], sizeof v);                   \
                    v = limit##NAME(v, lower, upper);                                      \
                    memcpy(slotAt(target, x, y, offsets[slot][1]), &v, sizeof v);          \
                }                                                                          \
            }                                                                              \
        }                                                                                  \
    }
LWAVE_LIMIT(Float32, float)
LWAVE_LIMIT(Float64, double)
#undef LWAVE_LIMIT

lbError lwave_image_getScaledCutout(const lbTile* source, int xStep, int yStep, lbTile* view) {
    /* A step of 0 would divide by zero below. */
    if (xStep < 1 || yStep < 1) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    view->rect.x = source->rect.x;
    view->rect.y = source->rect.y;
    /* Rounds down: width 7 with step 2 gives 3 pixels, columns 0, 2 and 4 of the source, so the
       view stays within it. A step larger than the extent gives 0. */
    view->rect.width = source->rect.width / xStep;
    view->rect.height = source->rect.height / yStep;
    view->sampleType = source->sampleType;
    view->channelDetails = source->channelDetails;
    view->channelStride = source->channelStride;
    /* Larger strides do the skipping: a pixel stride of 3 with step 2 becomes 6. Negative strides
       keep their sign, so mirrored sources work too. */
    view->pixelStride = xStep * source->pixelStride;
    view->rowStride = yStep * source->rowStride;
    /* The view shares the source's samples, so the source must outlive it. Flags and release
       function aren't written here and keep what the caller put there. */
    view->data = source->data;
    return LB_ERROR_NONE;
}
