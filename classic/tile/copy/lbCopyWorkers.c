/* The row walk shared by every copy worker and the choice of worker by sample types. */
#include "classic/tile/copy/lbCopyWorkers.h"

#include "classic/tile/lbPixel.h"

/* The position of a target type in the worker rows. The rows must list their workers in this same
   order, or a copy would write samples of the wrong type and size. -1 marks a value that is no
   sample type. */
static int targetIndex(lbSampleType type) {
    switch (type) {
        case LB_SAMPLE_UINT8:
            return 0;
        case LB_SAMPLE_UINT16:
            return 1;
        case LB_SAMPLE_UINT32:
            return 2;
        case LB_SAMPLE_UINT64:
            return 3;
        case LB_SAMPLE_INT8:
            return 4;
        case LB_SAMPLE_INT16:
            return 5;
        case LB_SAMPLE_INT32:
            return 6;
        case LB_SAMPLE_INT64:
            return 7;
        case LB_SAMPLE_FLOAT32:
            return 8;
        case LB_SAMPLE_FLOAT64:
            return 9;
        default:
            return -1;
    }
}

/* The source type picks a row of workers and the target type the entry in it. Errors are returned
   before a worker runs, so the target is then untouched. */
lbError lbRunCopyWorker(const lbCopyWorkerTable* workers, const lbTile* source,
                        const lbRect* region, int offX, int offY, lbTile* target) {
    const lbCopyWorker* row;
    switch (source->sampleType) {
        case LB_SAMPLE_UINT8:
            row = workers->fromU8;
            break;
        case LB_SAMPLE_UINT16:
            row = workers->fromU16;
            break;
        case LB_SAMPLE_FLOAT32:
            row = workers->fromF32;
            break;
        case LB_SAMPLE_FLOAT64:
            row = workers->fromF64;
            break;
        /* There is a single worker for this source and hence no row to index. Any other target,
           even an unknown type value, is reported as not supported. */
        case LB_SAMPLE_UINT32:
            if (target->sampleType != LB_SAMPLE_UINT32) {
                return LB_ERROR_NOT_SUPPORTED;
            }
            workers->u32ToU32(source, region, offX, offY, target);
            return LB_ERROR_NONE;
        /* Valid types that no worker reads from, kept apart from the unknown values in the default
           branch. */
        case LB_SAMPLE_UINT64:
        case LB_SAMPLE_INT8:
        case LB_SAMPLE_INT16:
        case LB_SAMPLE_INT32:
        case LB_SAMPLE_INT64:
            return LB_ERROR_NOT_SUPPORTED;
        default:
            return LB_ERROR_INVALID_SAMPLE_TYPE;
    }
    int index = targetIndex(target->sampleType);
    if (index < 0) {
        return LB_ERROR_INVALID_SAMPLE_TYPE;
    }
    row[index](source, region, offX, offY, target);
    return LB_ERROR_NONE;
}

static void slotOffsets(const lbPixel* pixel, lbCopySlots kind, int32_t slots[4]) {
    if (kind == LB_SLOTS_CHANNELS) {
        slots[0] = pixel->channel1Offset;
        slots[1] = pixel->channel2Offset;
        slots[2] = pixel->channel3Offset;
        slots[3] = pixel->channel4Offset;
    } else {
        slots[0] = pixel->redOffset;
        slots[1] = pixel->greenOffset;
        slots[2] = pixel->blueOffset;
        slots[3] = pixel->alphaOffset;
    }
}

/* A half-open range. Integers are used because C leaves the order of pointers into different
   objects undefined. */
typedef struct {
    uintptr_t first, end;
} byteSpan;

/* The bytes that the samples of `width` x `height` pixels from `start` can touch. */
static byteSpan spanOf(const unsigned char* start, const lbTile* tile, int width, int height,
                       const int32_t* slots, int count, int bytes) {
    /* Strides may be negative: three rows with a stride of -100 give -200, which extends the low
       end and leaves the high end at 0. Width and height must be at least 1, which the caller
       checks first. The casts make the products pointer-sized. */
    ptrdiff_t rows = (ptrdiff_t)(height - 1) * tile->rowStride;
    ptrdiff_t columns = (ptrdiff_t)(width - 1) * tile->pixelStride;
    ptrdiff_t low = (rows < 0 ? rows : 0) + (columns < 0 ? columns : 0);
    ptrdiff_t high = (rows > 0 ? rows : 0) + (columns > 0 ? columns : 0);
    /* Slots need not ascend; in a BGR tile red lies behind blue. For 4 x 2 one-byte BGR pixels
       with strides 3 and 12, high is 12 + 9 = 21 and the span ends at 21 + 2 + 1 = 24. */
    int32_t slotLow = slots[0], slotHigh = slots[0];
    for (int k = 1; k < count; ++k) {
        slotLow = slots[k] < slotLow ? slots[k] : slotLow;
        slotHigh = slots[k] > slotHigh ? slots[k] : slotHigh;
    }
    byteSpan span = {(uintptr_t)start + low + slotLow, (uintptr_t)start + high + slotHigh + bytes};
    return span;
}

/* Packed interleaved rows whose slots lie in storage order: each row is one run. */
static int isFlatRow(const lbTile* tile, const int32_t* slots, int count, int bytes) {
    /* Three 16-bit channels need a pixel stride of 6 and slots 0, 2 and 4. Any padding or swapped
       order fails. */
    if (tile->pixelStride != count * bytes) {
        return 0;
    }
    for (int k = 0; k < count; ++k) {
        if (slots[k] != k * bytes) {
            return 0;
        }
    }
    return 1;
}

/* Walks the region row by row in the fastest of three ways that the layout permits: whole rows as
   one run, one run per slot, or pixel by pixel. The region is in source coordinates and offX and
   offY lead to the target. It is not clipped here, so the caller must keep it inside both tiles. */
void lbRunCopyKernel(const lbCopyKernel* kernel, const lbTile* source, const lbRect* region,
                     int offX, int offY, lbTile* target) {
    lbPixel sourcePixel, targetPixel;
    /* Offsets that the initialisation does not set then read as 0 instead of being indeterminate. */
    memset(&sourcePixel, 0, sizeof sourcePixel);
    memset(&targetPixel, 0, sizeof targetPixel);
    lbPixelInitByTile(&sourcePixel, source);
    lbPixelInitByTile(&targetPixel, target);
    const lbRect r = region ? *region : source->rect;
    if (r.width <= 0 || r.height <= 0) {
        return;
    }
    int32_t sourceSlots[4], targetSlots[4];
    /* Both sides use the same slot kind, so slot k of the source always feeds slot k of the
       target. */
    slotOffsets(&sourcePixel, kernel->slotKind, sourceSlots);
    slotOffsets(&targetPixel, kernel->slotKind, targetSlots);
    const int n = kernel->slots;
    const unsigned char* sourceStart = lbGetPixelAddress(source, r.x, r.y);
    unsigned char* targetStart = lbGetPixelAddress(target, r.x + offX, r.y + offY);

    int bySlots = 0, flat = 0;
    /* A kernel without a run function, such as the grey mean that needs three samples at once,
       always goes pixel by pixel. */
    if (kernel->runs) {
        byteSpan s =
            spanOf(sourceStart, source, r.width, r.height, sourceSlots, n, kernel->sourceBytes);
        byteSpan t =
            spanOf(targetStart, target, r.width, r.height, targetSlots, n, kernel->targetBytes);
        /* Running slot by slot over shared memory would go wrong: turning RGB into BGR in place,
           the red pass would overwrite blue before the blue pass reads it. Ranges that merely
           touch count as separate; ranges that interleave count as overlapping even if no sample
           is shared. */
        bySlots = s.end <= t.first || t.end <= s.first;
        flat = bySlots && isFlatRow(source, sourceSlots, n, kernel->sourceBytes) &&
               isFlatRow(target, targetSlots, n, kernel->targetBytes);
    }
    for (int row = 0; row < r.height; ++row) {
        const unsigned char* s = sourceStart + (ptrdiff_t)row * source->rowStride;
        unsigned char* t = targetStart + (ptrdiff_t)row * target->rowStride;
        if (flat) {
            /* Both steps equal the sample size, so 100 pixels of three channels are one run of 300
               samples. */
            kernel->runs(s, kernel->sourceBytes, t, kernel->targetBytes, r.width * n);
        } else if (bySlots) {
            for (int k = 0; k < n; ++k) {
                /* One pass per slot, stepping by whole pixels; this covers padded pixels and
                   differing channel orders. */
                kernel->runs(s + sourceSlots[k], source->pixelStride, t + targetSlots[k],
                             target->pixelStride, r.width);
            }
        } else {
            kernel->pixels(s, source->pixelStride, sourceSlots, t, target->pixelStride, targetSlots,
                           r.width);
        }
    }
}
