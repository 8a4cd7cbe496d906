/* 256-bin histograms of a tile's first stored channel. */
#include <string.h>

#include "classic/tile/lbFill.h"
#include "classic/tile/lbSampleConvert.h"
#include "classic/tile/lbSampleRuns.h"

/* Gives every bin the same start value; 0 empties the histogram, while 1 starts each bin at one
   and sets the count to 256. */
lbError lbReset8BitHistogram(lb8BitHistogram* histogram, uint32_t value) {
    for (int k = 0; k < 256; ++k) {
        histogram->bins[k] = value;
    }
    /* The count is the sum of the bins. Widening before the multiplication matters, as a value of
       16777216 or more times 256 no longer fits in 32 bits. */
    histogram->count = (uint64_t)value * 256;
    return LB_ERROR_NONE;
}

/* Counts unsigned samples of type T by their most significant byte. */
#define LB_COUNT_RUN(T, shift)                                                         \
    static void countRun_##T(unsigned char* p, ptrdiff_t step, int count, void* arg) { \
        uint32_t* bins = arg;                                                          \
        for (int i = 0; i < count; ++i, p += step) {                                   \
            T v;                                                                       \
            memcpy(&v, p, sizeof v);                                                   \
            ++bins[v >> (shift)];                                                      \
        }                                                                              \
    }

/* The shift is the sample width minus 8, so the index is always 0 to 255 and needs no range check.
   The 16-bit sample 0x1234 is counted in bin 0x12, which is 18. */
LB_COUNT_RUN(uint8_t, 0)
LB_COUNT_RUN(uint16_t, 8)
LB_COUNT_RUN(uint32_t, 24)

static uint64_t pixelCount(const lbTile* tile) {
    const lbRect* r = &tile->rect;
    /* A rectangle without area counts as 0 pixels, so negative sizes never reach the unsigned
       casts. The product is taken in 64 bits because 65536 by 65536 already overflows 32. */
    return r->width > 0 && r->height > 0 ? (uint64_t)r->width * (uint64_t)r->height : 0;
}

lbError lbAddTo8BitHistogramFromUIntTile(const lbTile* tile, lb8BitHistogram* histogram) {
    lbSampleRun run;
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT8:
            run = countRun_uint8_t;
            break;
        case LB_SAMPLE_UINT16:
            run = countRun_uint16_t;
            break;
        case LB_SAMPLE_UINT32:
            run = countRun_uint32_t;
            break;
        default:
            /* Returns before the walk, so neither bins nor count change for a refused tile. */
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* A channel count of 1 limits the walk to the first stored channel. Bins add up over
       successive calls while the count is replaced, so after two tiles it no longer equals the sum
       of the bins. */
    lbForEachSampleRun(tile, 1, run, histogram->bins);
    histogram->count = pixelCount(tile);
    return LB_ERROR_NONE;
}

/* What countFloatRun needs for each sample: the bins to increment and the map from a value to its
   bin position. */
typedef struct {
    uint32_t* bins;
    float minimum, scale;
} floatBinning;

static void countFloatRun(unsigned char* p, ptrdiff_t step, int count, void* arg) {
    const floatBinning* binning = arg;
    for (int i = 0; i < count; ++i, p += step) {
        float v;
        memcpy(&v, p, sizeof v);
        /* The saturated result is used directly as an index and so must stay within 0 to 255. With
           limits -1 and 1 the scale is about 128: -1 gives 0, 1 gives just under 256, and 3 gives
           about 512, which is held at bin 255. */
        ++binning->bins[lbSaturateFloat((v - binning->minimum) * binning->scale, 255.0f)];
    }
}

/* The limits must differ, because the scale divides by their distance. */
lbError lbAddTo8BitHistogramFromFloatTile(const lbTile* tile, lb8BitHistogram* histogram,
                                          float minimum, float maximum) {
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* The largest float below 256, so that the maximum falls into bin 255. */
    floatBinning binning = {histogram->bins, minimum, 255.99998f / (maximum - minimum)};
    lbForEachSampleRun(tile, 1, countFloatRun, &binning);
    histogram->count = pixelCount(tile);
    return LB_ERROR_NONE;
}
