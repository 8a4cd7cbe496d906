/* A low-pass and a high-pass kernel of one Haar or isotropic3 pair along the rows in
 * one pass, each into its own target, in the portable and the SSE2 form; and the
 * per-row functions that serve the columns and rows only one target has. */
#include "classic/wavelet/lwave_specialised.h"

/* Each instance fixes the kernel identifier as a constant and turns k from samples into bytes. The
   cast to ptrdiff_t comes before the product so that it is not formed in int. */
#define LWAVE_ROW_INSTANCE(SUFFIX, ID)                                                            \
    static void row##SUFFIX##_##ID(const void* in, void* out, int inStep, int outStep, int count, \
                                   int k) {                                                       \
        lwave_run##SUFFIX(lwave_KernelID_##ID, (const unsigned char*)in, (unsigned char*)out,     \
                          inStep, outStep, count, (ptrdiff_t)k* inStep);                          \
    }
#define LWAVE_ROW_INSTANCES(SUFFIX)            \
    LWAVE_ROW_INSTANCE(SUFFIX, Haar_F_L)       \
    LWAVE_ROW_INSTANCE(SUFFIX, Haar_F_H)       \
    LWAVE_ROW_INSTANCE(SUFFIX, Haar_B_L)       \
    LWAVE_ROW_INSTANCE(SUFFIX, Haar_B_H)       \
    LWAVE_ROW_INSTANCE(SUFFIX, Isotropic3_F_L) \
    LWAVE_ROW_INSTANCE(SUFFIX, Isotropic3_F_H) \
    LWAVE_ROW_INSTANCE(SUFFIX, Isotropic3_B_L) \
    LWAVE_ROW_INSTANCE(SUFFIX, Isotropic3_B_H)
/* The order must follow the kernel identifiers, because the table is indexed by them: each
   low-pass kernel at an even place, its high-pass partner right after it. */
#define LWAVE_ROW_TABLE(SUFFIX)                                                                 \
    {                                                                                           \
        row##SUFFIX##_Haar_F_L, row##SUFFIX##_Haar_F_H, row##SUFFIX##_Haar_B_L,                 \
            row##SUFFIX##_Haar_B_H, row##SUFFIX##_Isotropic3_F_L, row##SUFFIX##_Isotropic3_F_H, \
            row##SUFFIX##_Isotropic3_B_L, row##SUFFIX##_Isotropic3_B_H                          \
    }

/* The three sets fill the table in the order of lwave_SampleIndex: Int32, Float32, Float64. */
LWAVE_ROW_INSTANCES(Int)
LWAVE_ROW_INSTANCES(Float)
LWAVE_ROW_INSTANCES(Double)

const lwave_RowFn lwave_convolve1D_byKernelID[lwave_SampleIndexCount][lwave_KernelIDCount] = {
    LWAVE_ROW_TABLE(Int), LWAVE_ROW_TABLE(Float), LWAVE_ROW_TABLE(Double)};

/* It stands in for a side without extra columns, so that the row loop can call both sides without
   a test. */
void lwave_convolve1D_nop(const void* in, void* out, int inStep, int outStep, int count, int k) {}

/* A run of `count` columns from column x of one row and channel, for one target. */
static inline void runRow(lwave_RowFn row, const lbTile* source, lbTile* target, int x, int y,
                          int channel, int count, int k) {
    /* Nothing is clipped here: the caller must pass columns that lie in the target's valid region. */
    row(lwave_sampleAt(source, x, y, channel), lwave_sampleAt(target, x, y, channel),
        source->pixelStride, target->pixelStride, count, k);
}

/* Rows first to last of a rectangle, for one target alone. */
static inline void runRows(lwave_RowFn row, const lbTile* source, lbTile* target, const lbRect* r,
                           int first, int last, int channel, int k) {
    /* The end row is exclusive, so an empty or negative range does nothing. */
    for (int y = first; y < last; ++y) {
        runRow(row, source, target, r->x, y, channel, r->width, k);
    }
}

/* The run of one side of the common rectangle: the target whose rectangle reaches
 * beyond it there, or the nop. */
typedef struct Side {
    lwave_RowFn row;
    lbTile* target;
    /* The first column of the run, in image coordinates. */
    int x;
    /* The number of columns, 0 together with the nop. */
    int count;
} Side;

/* The common rectangle starts at the larger of the two left edges, so at most one target can begin
   before it and one Side is enough. With the low region at x 2 and the high one at x 4, the low
   target alone gets columns 2 and 3. */
static Side leftSide(const lbRect* c, lwave_RowFn lowRow, lbTile* low, const lbRect* rl,
                     lwave_RowFn highRow, lbTile* high, const lbRect* rh) {
    if (rl->x < c->x) {
        return (Side){lowRow, low, rl->x, c->x - rl->x};
    }
    if (rh->x < c->x) {
        return (Side){highRow, high, rh->x, c->x - rh->x};
    }
    /* The nop still needs a real target, because runRow computes a sample address in it before the
       call. */
    return (Side){lwave_convolve1D_nop, low, c->x, 0};
}

static Side rightSide(const lbRect* c, lwave_RowFn lowRow, lbTile* low, const lbRect* rl,
                      lwave_RowFn highRow, lbTile* high, const lbRect* rh) {
    /* The common rectangle ends at the smaller of the two right ends, so here too only one target
       can reach beyond it, not necessarily the one that does so on the left. */
    const int end = c->x + c->width;
    if (rl->x + rl->width > end) {
        return (Side){lowRow, low, end, rl->x + rl->width - end};
    }
    if (rh->x + rh->width > end) {
        return (Side){highRow, high, end, rh->x + rh->width - end};
    }
    return (Side){lwave_convolve1D_nop, low, end, 0};
}

static inline void twoTargets(lwave_KernelPair pair, lwave_SampleIndex type, const lbTile* source,
                              int holes, lbTile* low, lbTile* high, lwave_FloatRowTwoFn floatRow) {
    const lwave_KernelID lowID = (lwave_KernelID)(2 * pair),
                         highID = (lwave_KernelID)(2 * pair + 1);
    const int k = holes + 1;
    lbRect rl, rh, c;
    /* Each kernel gets the region it can fill in its own target. The two may differ, since the
       targets may have different rectangles and the kernels different taps. */
    lwave_validRegion(lowID, source, k, 0, low, &rl);
    lwave_validRegion(highID, source, k, 0, high, &rh);
    lbIntersect2(&rl, &rh, &c);
    const lwave_RowFn lowRow = lwave_convolve1D_byKernelID[type][lowID];
    const lwave_RowFn highRow = lwave_convolve1D_byKernelID[type][highID];
    const int channels = lbGetChannelCount(source->channelDetails);
    /* Without common pixels each target is filled by itself, over its whole region. Only the width
       is tested, because a region without height gives runRows no rows to visit. */
    if (c.width <= 0 || c.height <= 0) {
        for (int ch = 0; ch < channels; ++ch) {
            if (rl.width > 0) {
                runRows(lowRow, source, low, &rl, rl.y, rl.y + rl.height, ch, k);
            }
            if (rh.width > 0) {
                runRows(highRow, source, high, &rh, rh.y, rh.y + rh.height, ch, k);
            }
        }
        return;
    }
    /* The sides depend only on the rectangles, so one computation serves all rows and channels. */
    const Side left = leftSide(&c, lowRow, low, &rl, highRow, high, &rh);
    const Side right = rightSide(&c, lowRow, low, &rl, highRow, high, &rh);
    /* The float row functions take no strides, so all three tiles must have the layout they
       expect; otherwise the strided run does the same work. */
    const int rows = floatRow && lwave_hasFloatRows(source) && lwave_hasFloatRows(low) &&
                     lwave_hasFloatRows(high);
    const int tapBytes = k * source->pixelStride;
    for (int ch = 0; ch < channels; ++ch) {
        /* Rows above the common rectangle belong to at most one target, as its top is the larger
           of the two, hence the else. They are run over that target's full width. */
        if (rl.y < c.y) {
            runRows(lowRow, source, low, &rl, rl.y, c.y, ch, k);
        } else if (rh.y < c.y) {
            runRows(highRow, source, high, &rh, rh.y, c.y, ch, k);
        }
        /* Left run, shared run and right run together cover each target's region exactly once.
           With low at x 0, width 10 and high at x 2, width 6, low alone gets columns 0 and 1, both
           get 2 to 7, and low alone gets 8 and 9. */
        for (int y = c.y; y < c.y + c.height; ++y) {
            runRow(left.row, source, left.target, left.x, y, ch, left.count, k);
            const unsigned char* in = lwave_sampleAt(source, c.x, y, ch);
            unsigned char* outLow = lwave_sampleAt(low, c.x, y, ch);
            unsigned char* outHigh = lwave_sampleAt(high, c.x, y, ch);
            if (rows) {
                floatRow((const float*)in, (float*)outLow, (float*)outHigh, c.width, tapBytes);
            } else {
                lwave_runTwo(lowID, highID, type, in, outLow, outHigh, source->pixelStride,
                             low->pixelStride, high->pixelStride, c.width, tapBytes);
            }
            runRow(right.row, source, right.target, right.x, y, ch, right.count, k);
        }
        /* Below the common rectangle the smaller bottom edge ends it, so again only one target can
           have rows left. */
        const int bottom = c.y + c.height;
        if (rl.y + rl.height > bottom) {
            runRows(lowRow, source, low, &rl, bottom, rl.y + rl.height, ch, k);
        } else if (rh.y + rh.height > bottom) {
            runRows(highRow, source, high, &rh, bottom, rh.y + rh.height, ch, k);
        }
    }
}

/* The form matters only for float, where it picks the row function; for Int32 and Float64 the
   argument is NULL and both forms make the same call. */
#define LWAVE_TWO_INSTANCE(PAIR, TYPE, FORM)                                               \
    static void two_##PAIR##_##TYPE##_##FORM(const lbTile* source, int holes, lbTile* low, \
                                             lbTile* high) {                               \
        twoTargets(lwave_KernelPair_##PAIR, lwave_Sample##TYPE, source, holes, low, high,  \
                   lwave_Sample##TYPE == lwave_SampleFloat32                               \
                       ? lwave_floatRowsTwo_##FORM[lwave_KernelPair_##PAIR]                \
                       : NULL);                                                            \
    }
#define LWAVE_TWO_PAIR(PAIR, FORM)          \
    LWAVE_TWO_INSTANCE(PAIR, Int32, FORM)   \
    LWAVE_TWO_INSTANCE(PAIR, Float32, FORM) \
    LWAVE_TWO_INSTANCE(PAIR, Float64, FORM)
#define LWAVE_TWO_FORM(FORM)           \
    LWAVE_TWO_PAIR(Haar_F, FORM)       \
    LWAVE_TWO_PAIR(Haar_B, FORM)       \
    LWAVE_TWO_PAIR(Isotropic3_F, FORM) \
    LWAVE_TWO_PAIR(Isotropic3_B, FORM)
/* The entries follow lwave_SampleIndex, and the pairs in the table below follow lwave_KernelPair;
   a changed enum order needs the same change here. */
#define LWAVE_TWO_PAIR_ROW(PAIR, FORM) \
    { two_##PAIR##_Int32_##FORM, two_##PAIR##_Float32_##FORM, two_##PAIR##_Float64_##FORM }
#define LWAVE_TWO_FORM_TABLE(FORM)                                                         \
    {                                                                                      \
        LWAVE_TWO_PAIR_ROW(Haar_F, FORM), LWAVE_TWO_PAIR_ROW(Haar_B, FORM),                \
            LWAVE_TWO_PAIR_ROW(Isotropic3_F, FORM), LWAVE_TWO_PAIR_ROW(Isotropic3_B, FORM) \
    }

/* Four pairs, three sample types and two forms make 24 functions. The portable form comes first in
   the table, matching the form index that the entry point passes. */
LWAVE_TWO_FORM(ANSIC)
LWAVE_TWO_FORM(SSE2)

const lwave_TwoTargetsFn lwave_convolve1D_horizontalByKernelIDTwoTargets[2][lwave_KernelPairCount]
                                                                        [lwave_SampleIndexCount] = {
                                                                            LWAVE_TWO_FORM_TABLE(
                                                                                ANSIC),
                                                                            LWAVE_TWO_FORM_TABLE(
                                                                                SSE2)};
