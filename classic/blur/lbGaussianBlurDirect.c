/* The two stages of the direct-kernel blur. Samples are widened into a line buffer,
 * filtered there with the symmetric kernel (each pair of taps added before the
 * multiplication) and narrowed on the way out. Integer samples are summed in 32 bits
 * when the largest possible sum fits, in 64 bits otherwise. */
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include "classic/blur/lbGaussianBlur.h"
#include "classic/blur/lbGaussianBlurDirect.h"
#include "classic/tile/lbPixel.h"

/* The destination is taken in strips of columns whose rows of intermediate samples stay
 * in the second-level cache while the vertical sums run over them. */
enum { LB_DIRECT_STRIP = 256, LB_DIRECT_CHUNK = 256 };

/* Widens `count` pixels, `step` bytes apart, into a packed buffer of accumulator values. The
   offsets are bytes from the pixel's address to each channel. A step of 0 reads the same pixel
   `count` times, which is how loadRow repeats an edge column. */
typedef void (*lbDirectLoad)(const unsigned char* p, ptrdiff_t step, int count,
                             const ptrdiff_t* offset, int channels, void* out);
/* The reverse of a load: takes packed accumulator values, scales them by `inverse` where the
   samples are integers, and writes `count` pixels `step` bytes apart. */
typedef void (*lbDirectStore)(const void* values, int count, const ptrdiff_t* offset, int channels,
                              double inverse, unsigned char* p, ptrdiff_t step);
/* Takes 2 * radius + 1 row pointers with the centre at rows[radius]. `count` is in values, not
   pixels, so callers multiply by the channel count. Both stages share it: the horizontal one
   passes pointers into a single line, each a pixel further on, and the vertical one passes
   separate rows. */
typedef void (*lbDirectFilter)(const void* const* rows, int count, const lbGaussianKernel* kernel,
                               void* out);

/* Whether the run's values lie side by side in memory, in the buffer's order. */
static inline int isContiguous(ptrdiff_t step, const ptrdiff_t* offset, int channels, size_t size) {
    /* Signed, because the step and the offsets it is compared with are signed and may be smaller
       than the size, as the step of 0 for a repeated edge is. */
    ptrdiff_t s = (ptrdiff_t)size;
    if (channels == 1) {
        return step == s;
    }
    /* Three 16-bit channels pass with a step of 6 and offsets such as 0, 2, 4. Offsets 4, 2, 0 or
       a step of 8 fail and take the per-pixel loop, since a straight run would mix up the channels
       or read the padding. */
    return step == 3 * s && offset[1] == offset[0] + s && offset[2] == offset[0] + 2 * s;
}

/* The per-pixel channel loops are written out for one and three channels, with the
 * offsets in locals, so that the compiler keeps them in registers. */
#define LB_DIRECT_LOAD(name, S, A)                                                               \
    static void name(const unsigned char* p, ptrdiff_t step, int count, const ptrdiff_t* offset, \
                     int channels, void* out) {                                                  \
        A* o = (A*)out;                                                                          \
        const ptrdiff_t o0 = offset[0], o1 = offset[1], o2 = offset[2];                          \
        if (isContiguous(step, offset, channels, sizeof(S))) {                                   \
            const S* s = (const S*)(p + o0);                                                     \
            for (int i = 0; i < count * channels; ++i) {                                         \
                o[i] = (A)s[i];                                                                  \
            }                                                                                    \
            return;                                                                              \
        }                                                                                        \
        if (channels == 1) {                                                                     \
            for (int i = 0; i < count; ++i, p += step) {                                         \
                o[i] = (A) * (const S*)(p + o0);                                                 \
            }                                                                                    \
            return;                                                                              \
        }                                                                                        \
        for (int i = 0; i < count; ++i, p += step, o += 3) {                                     \
            o[0] = (A) * (const S*)(p + o0);                                                     \
            o[1] = (A) * (const S*)(p + o1);                                                     \
            o[2] = (A) * (const S*)(p + o2);                                                     \
        }                                                                                        \
    }

/* Integer results from the sum times 1 / S, clamped to the sample range: rounded to
 * nearest (halves up), shifted so that the rounding is a truncation of a non-negative
 * value, or truncated toward zero for kernels that ask for it; written so that the
 * compiler can vectorise them. */
static inline int32_t roundClamp(double t, double lo, double hi) {
    /* Subtracting `lo` first makes every value in range non-negative, so the cast below rounds
       down for negative samples as well. With `lo` = -32768, -1.5 becomes 32767.0 and ends as -1,
       while -1.6 becomes 32766.9 and ends as -2. */
    t = t - lo + 0.5;
    /* Both clamps must come before the cast, because converting a double outside the range of
       int32_t is undefined. The shifted maximum is at most 65535 for the ranges used here. */
    t = t < 0.0 ? 0.0 : t;
    t = t > hi - lo ? hi - lo : t;
    return (int32_t)t + (int32_t)lo;
}

/* Needs no shift, since the cast itself drops the fraction towards zero: -1.9 becomes -1 and 1.9
   becomes 1. The clamps again come before the cast. */
static inline int32_t truncateClamp(double t, double lo, double hi) {
    t = t < lo ? lo : t;
    t = t > hi ? hi : t;
    return (int32_t)t;
}

/* Generates a store and its one-value helper for an accumulator type A and a sample type S. The
   product is formed in double, which holds the 32-bit sums exactly and the 64-bit ones too, as
   they stay far below 2^53 for this kernel size. CONVERT picks rounding or truncation at compile
   time, so the loops carry no test for it. */
#define LB_DIRECT_STORE_INTEGER(name, A, S, LO, HI, CONVERT)                               \
    static inline S name##One(A a, double inverse) {                                       \
        return (S)CONVERT((double)a * inverse, LO, HI);                                    \
    }                                                                                      \
    static void name(const void* values, int count, const ptrdiff_t* offset, int channels, \
                     double inverse, unsigned char* p, ptrdiff_t step) {                   \
        const A* a = (const A*)values;                                                     \
        const ptrdiff_t o0 = offset[0], o1 = offset[1], o2 = offset[2];                    \
        if (isContiguous(step, offset, channels, sizeof(S))) {                             \
            S* d = (S*)(p + o0);                                                           \
            for (int i = 0; i < count * channels; ++i) {                                   \
                d[i] = name##One(a[i], inverse);                                           \
            }                                                                              \
            return;                                                                        \
        }                                                                                  \
        if (channels == 1) {                                                               \
            for (int i = 0; i < count; ++i, p += step) {                                   \
                *(S*)(p + o0) = name##One(a[i], inverse);                                  \
            }                                                                              \
            return;                                                                        \
        }                                                                                  \
        for (int i = 0; i < count; ++i, p += step, a += 3) {                               \
            S v0 = name##One(a[0], inverse), v1 = name##One(a[1], inverse);                \
            S v2 = name##One(a[2], inverse);                                               \
            *(S*)(p + o0) = v0;                                                            \
            *(S*)(p + o1) = v1;                                                            \
            *(S*)(p + o2) = v2;                                                            \
        }                                                                                  \
    }

/* The accumulator and the sample have the same type here and the weights already add up to 1, so
   values are copied without scaling, rounding or clamping. `inverse` is there only to match
   lbDirectStore. */
#define LB_DIRECT_STORE_FLOAT(name, S)                                                     \
    static void name(const void* values, int count, const ptrdiff_t* offset, int channels, \
                     double inverse, unsigned char* p, ptrdiff_t step) {                   \
        const S* a = (const S*)values;                                                     \
        const ptrdiff_t o0 = offset[0], o1 = offset[1], o2 = offset[2];                    \
        if (isContiguous(step, offset, channels, sizeof(S))) {                             \
            memcpy(p + o0, a, (size_t)count * channels * sizeof(S));                       \
            return;                                                                        \
        }                                                                                  \
        if (channels == 1) {                                                               \
            for (int i = 0; i < count; ++i, p += step) {                                   \
                *(S*)(p + o0) = a[i];                                                      \
            }                                                                              \
            return;                                                                        \
        }                                                                                  \
        for (int i = 0; i < count; ++i, p += step, a += 3) {                               \
            S v0 = a[0], v1 = a[1], v2 = a[2];                                             \
            *(S*)(p + o0) = v0;                                                            \
            *(S*)(p + o1) = v1;                                                            \
            *(S*)(p + o2) = v2;                                                            \
        }                                                                                  \
    }

/* out[i] = w0 c[i] + sum over j of wj (rows[r - j][i] + rows[r + j][i]), c = rows[r],
 * in blocks that stay in the first-level cache while the taps are added. */
#define LB_DIRECT_FILTER(name, A, W, field)                                              \
    static void name(const void* const* rows, int count, const lbGaussianKernel* kernel, \
                     void* out) {                                                        \
        const W* w = kernel->field;                                                      \
        const int r = kernel->radius;                                                    \
        for (int i0 = 0; i0 < count; i0 += LB_DIRECT_CHUNK) {                            \
            int m = count - i0 < LB_DIRECT_CHUNK ? count - i0 : LB_DIRECT_CHUNK;         \
            const A* a = (const A*)rows[r] + i0;                                         \
            A* o = (A*)out + i0;                                                         \
            const A w0 = (A)w[0];                                                        \
            for (int i = 0; i < m; ++i) {                                                \
                o[i] = w0 * a[i];                                                        \
            }                                                                            \
            for (int j = 1; j <= r; ++j) {                                               \
                const A* lo = (const A*)rows[r - j] + i0;                                \
                const A* hi = (const A*)rows[r + j] + i0;                                \
                const A wj = (A)w[j];                                                    \
                for (int i = 0; i < m; ++i) {                                            \
                    o[i] += wj * (lo[i] + hi[i]);                                        \
                }                                                                        \
            }                                                                            \
        }                                                                                \
    }

/* Each integer sample type gets a load and stores for 32-bit and for 64-bit accumulators. The
   buffers pass between load, filter and store as untyped pointers, so the three functions in a
   plan must agree on the accumulator type; the compiler cannot check it. The 64-bit filter widens
   each weight before multiplying, so its products are 64-bit as well. */
LB_DIRECT_LOAD(loadU8I32, unsigned char, int32_t)
LB_DIRECT_LOAD(loadU16I32, unsigned short, int32_t)
LB_DIRECT_LOAD(loadS16I32, short, int32_t)
LB_DIRECT_LOAD(loadU8I64, unsigned char, int64_t)
LB_DIRECT_LOAD(loadU16I64, unsigned short, int64_t)
LB_DIRECT_LOAD(loadS16I64, short, int64_t)
LB_DIRECT_LOAD(loadF32, float, float)
LB_DIRECT_LOAD(loadF64, double, double)
LB_DIRECT_STORE_INTEGER(storeI32U8, int32_t, unsigned char, 0.0, 255.0, roundClamp)
LB_DIRECT_STORE_INTEGER(storeI32U16, int32_t, unsigned short, 0.0, 65535.0, roundClamp)
LB_DIRECT_STORE_INTEGER(storeI32S16, int32_t, short, -32768.0, 32767.0, roundClamp)
LB_DIRECT_STORE_INTEGER(storeI64U8, int64_t, unsigned char, 0.0, 255.0, roundClamp)
LB_DIRECT_STORE_INTEGER(storeI64U16, int64_t, unsigned short, 0.0, 65535.0, roundClamp)
LB_DIRECT_STORE_INTEGER(storeI64S16, int64_t, short, -32768.0, 32767.0, roundClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI32U8, int32_t, unsigned char, 0.0, 255.0, truncateClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI32U16, int32_t, unsigned short, 0.0, 65535.0, truncateClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI32S16, int32_t, short, -32768.0, 32767.0, truncateClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI64U8, int64_t, unsigned char, 0.0, 255.0, truncateClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI64U16, int64_t, unsigned short, 0.0, 65535.0, truncateClamp)
LB_DIRECT_STORE_INTEGER(truncStoreI64S16, int64_t, short, -32768.0, 32767.0, truncateClamp)
LB_DIRECT_STORE_FLOAT(storeF32, float)
LB_DIRECT_STORE_FLOAT(storeF64, double)
LB_DIRECT_FILTER(filterI32, int32_t, int32_t, integerWeight)
LB_DIRECT_FILTER(filterI64, int64_t, int32_t, integerWeight)
LB_DIRECT_FILTER(filterF32, float, float, floatWeight)
LB_DIRECT_FILTER(filterF64, double, double, doubleWeight)

typedef struct {
    /* These three are chosen together by planFor and must use the same accumulator type. */
    lbDirectLoad load;
    lbDirectStore store;
    lbDirectFilter filter;
    /* Bytes of one accumulator value, not of one sample: 4 or 8 for integer samples, depending on
       the kernel's sum. */
    size_t valueSize;
    /* One over the sum of the integer weights, or 1 for float samples, whose weights are already
       normalised. */
    double inverse;
    /* Either 1 or 3, the two cases the loads and stores are written for. */
    int channels;
    int radius;
    /* Borrowed from the caller, so it has to outlive the plan. */
    const lbGaussianKernel* kernel;
} lbDirectPlan;

/* Returns 0 for a sample type without functions. Otherwise it fills in the functions, the value
   size and the inverse, and leaves the channels, radius and kernel to the caller. */
static int planFor(lbSampleType type, const lbGaussianKernel* k, lbDirectPlan* plan) {
    /* The largest sum is the largest sample magnitude times the weights' sum. */
    double largest = type == LB_SAMPLE_UINT8 ? 255.0 : type == LB_SAMPLE_UINT16 ? 65535.0 : 32768.0;
    /* The weights are not negative, so no partial sum exceeds this bound either. For unsigned
       16-bit samples the weights may sum to 32768 at most, and for signed ones to 65535. A sigma
       of 1 sums to 635, and 65535 * 635 = 41614725 fits easily. The bound holds in the vertical
       stage only because the intermediate rows are brought back to the sample range first. */
    int narrow = largest * (double)k->integerSum <= 2147483647.0;
    switch (type) {
        case LB_SAMPLE_UINT8:
            plan->load = narrow ? loadU8I32 : loadU8I64;
            plan->store = k->truncateResults ? (narrow ? truncStoreI32U8 : truncStoreI64U8)
                                             : (narrow ? storeI32U8 : storeI64U8);
            break;
        case LB_SAMPLE_UINT16:
            plan->load = narrow ? loadU16I32 : loadU16I64;
            plan->store = k->truncateResults ? (narrow ? truncStoreI32U16 : truncStoreI64U16)
                                             : (narrow ? storeI32U16 : storeI64U16);
            break;
        case LB_SAMPLE_INT16:
            plan->load = narrow ? loadS16I32 : loadS16I64;
            plan->store = k->truncateResults ? (narrow ? truncStoreI32S16 : truncStoreI64S16)
                                             : (narrow ? storeI32S16 : storeI64S16);
            break;
        case LB_SAMPLE_FLOAT32:
            /* Float samples accumulate in their own type, and the early return skips the integer
               settings after the switch. */
            plan->load = loadF32, plan->store = storeF32, plan->filter = filterF32;
            plan->valueSize = sizeof(float);
            plan->inverse = 1.0;
            return 1;
        case LB_SAMPLE_FLOAT64:
            plan->load = loadF64, plan->store = storeF64, plan->filter = filterF64;
            plan->valueSize = sizeof(double);
            plan->inverse = 1.0;
            return 1;
        default:
            return 0;
    }
    /* Has to follow the same `narrow` as the loads and stores above, or the filter would read
       values of the wrong width. */
    plan->filter = narrow ? filterI32 : filterI64;
    plan->valueSize = narrow ? sizeof(int32_t) : sizeof(int64_t);
    plan->inverse = 1.0 / (double)k->integerSum;
    return 1;
}

/* The accessor's channels 1 to 3 (1 for a one-channel tile) as byte offsets. */
static void channelOffsets(const lbTile* t, ptrdiff_t offset[3]) {
    /* The offsets get values before lbPixelInitByTile runs, so one that it leaves alone is still
       defined. */
    lbPixel pixel;
    pixel.channel1Offset = 0;
    pixel.channel2Offset = t->channelStride;
    pixel.channel3Offset = 2 * t->channelStride;
    lbPixelInitByTile(&pixel, t);
    offset[0] = pixel.channel1Offset;
    offset[1] = pixel.channel2Offset;
    offset[2] = pixel.channel3Offset;
}

/* Loads pixels first .. first + count - 1 of one row of `t` (columns clamped into the
 * tile) into `out`: runs left of the tile repeat its first column, runs right of it
 * its last. */
static void loadRow(const lbDirectPlan* plan, const lbTile* t, const ptrdiff_t* offset, int row,
                    int64_t first, int count, char* out) {
    /* The row is in the tile's coordinates and must already lie inside the tile, because only
       columns are clamped here. Widening before the subtraction keeps the product with the stride
       out of int arithmetic. */
    const unsigned char* line = t->data + ((ptrdiff_t)row - t->rect.y) * t->rowStride;
    /* 64-bit, so that coordinates close to the limits of int cannot overflow when the width or the
       radius is added. */
    int64_t left = t->rect.x, right = (int64_t)t->rect.x + t->rect.width - 1;
    int64_t x = first, stop = first + count;
    size_t pixelBytes = plan->valueSize * (size_t)plan->channels;
    /* Takes at most three runs. For a tile with columns 0 to 9, first = -3 and count = 16, it
       loads column 0 three times, then columns 0 to 9, then column 9 three times. A run that would
       be empty is never entered, so `x` advances on every pass. */
    while (x < stop) {
        int64_t end, column;
        ptrdiff_t step;
        if (x < left) {
            end = left < stop ? left : stop, column = left, step = 0;
        } else if (x <= right) {
            end = right + 1 < stop ? right + 1 : stop, column = x, step = t->pixelStride;
        } else {
            end = stop, column = right, step = 0;
        }
        /* A step of 0 makes the load read the edge pixel again for the whole run. */
        plan->load(line + (column - left) * t->pixelStride, step, (int)(end - x), offset,
                   plan->channels, out + (size_t)(x - first) * pixelBytes);
        x = end;
    }
}

/* Scratch of one call: the source row under the strip, the horizontal sums, one row of
 * intermediate samples in the source type, the ring of 2r + 1 intermediate rows and the
 * vertical sums, all in the accumulator type but the sample row. */
typedef struct {
    /* Pieces of one allocation, so none of them may be freed alone. */
    char *line, *sums, *samples, *ring;
    /* Room for 2r + 1 pointers, used by both stages in turn. Each stage must fill it again before
       calling the filter, since the other has overwritten it. */
    const void** rows;
    size_t pixelBytes;
} lbDirectScratch;

/* Cuts all the buffers from one block and returns it, or NULL when memory runs out; the caller
   frees that pointer alone. With radius 3 and one 8-bit channel in 32-bit accumulators, the line
   takes 262 * 4 = 1048 bytes, the sums 1024, the samples 256 and the ring 7 * 1024. */
static char* allocateScratch(const lbDirectPlan* plan, int r, size_t sampleSize,
                             lbDirectScratch* s) {
    size_t c = (size_t)plan->channels, strip = LB_DIRECT_STRIP, ringRows = 2 * (size_t)r + 1;
    s->pixelBytes = c * plan->valueSize;
    /* The line is longer than the strip by the radius on both sides, for the taps beyond its ends.
       It holds an even number of pixels of at least 4 bytes, and the pieces after it are multiples
       of 256 bytes, so every piece starts at a multiple of 8 bytes. A change of sizes or order has
       to keep the ring and the pointers aligned. */
    size_t line = (strip + 2 * (size_t)r) * s->pixelBytes, sums = strip * s->pixelBytes;
    size_t samples = strip * c * sampleSize, ring = ringRows * sums;
    char* block = malloc(line + sums + samples + ring + ringRows * sizeof(void*));
    if (block) {
        s->line = block;
        s->sums = block + line;
        s->samples = s->sums + sums;
        s->ring = s->samples + samples;
        s->rows = (const void**)(void*)(s->ring + ring);
    }
    return block;
}

/* The horizontal stage's row `row` of the source at columns first .. last (inside the
 * source), rounded to the sample type as an intermediate tile would hold it, then
 * widened into `out` with the strip's columns before `first` and after `last`
 * repeating the edge columns. */
static void intermediateRow(const lbDirectPlan* plan, const lbTile* src, const ptrdiff_t* offset,
                            int row, int x0, int m, int first, int last, size_t sampleSize,
                            const lbDirectScratch* s, char* out) {
    const int r = plan->radius, c = plan->channels, n = last - first + 1;
    /* The sample row is always packed, whatever the layout of the source, so it needs offsets of
       its own. */
    const ptrdiff_t contiguous[3] = {0, (ptrdiff_t)sampleSize, 2 * (ptrdiff_t)sampleSize};
    /* Starts a radius before `first` and ends a radius after `last`; loadRow repeats the edge
       columns where that leaves the source. */
    loadRow(plan, src, offset, row, (int64_t)first - r, n + 2 * r, s->line);
    /* Turns the one line into 2r + 1 shifted views of itself. With radius 1, entry i of rows[0],
       rows[1] and rows[2] is the pixel at column first - 1 + i, first + i and first + 1 + i, so
       the filter's sum across rows becomes a sum along the line. */
    for (int j = 0; j <= 2 * r; ++j) {
        s->rows[j] = s->line + (size_t)j * s->pixelBytes;
    }
    plan->filter(s->rows, n * c, plan->kernel, s->sums);
    /* Going through the sample type is more than a matter of rounding: it brings the sums back
       into the sample range, without which the vertical sums could overflow the accumulator that
       planFor chose. */
    plan->store(s->sums, n, contiguous, c, plan->inverse, (unsigned char*)s->samples,
                (ptrdiff_t)(c * sampleSize));
    char* at = out + (size_t)(first - x0) * s->pixelBytes;
    plan->load((const unsigned char*)s->samples, (ptrdiff_t)(c * sampleSize), n, contiguous, c, at);
    for (int x = x0; x < first; ++x) {
        memcpy(out + (size_t)(x - x0) * s->pixelBytes, at, s->pixelBytes);
    }
    for (int x = last + 1; x < x0 + m; ++x) {
        memcpy(out + (size_t)(x - x0) * s->pixelBytes, out + (size_t)(last - x0) * s->pixelBytes,
               s->pixelBytes);
    }
}

/* The intermediate tile over R = D's columns and rows grown by r, within the source,
 * is never held whole: each strip of destination columns keeps the 2r + 1 rows of it
 * that its vertical sums need, computing each row once. Reads outside R repeat its
 * edge rows and columns, which are the blur of the source's edge samples. */
lbError lbGaussianBlurDirect(const lbTile* src, const lbGaussianKernel* kernel, lbTile* dst) {
    lbDirectPlan plan = {0};
    /* Every check and the allocation come before the first write, so a call that fails leaves the
       destination as it was. */
    if (!planFor(src->sampleType, kernel, &plan)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    if (lbGetChannelCount(src->channelDetails) < 1) {
        return LB_ERROR_INVALID_CHANNEL_DETAILS;
    }
    /* Two channels go through the three-channel loops; the offsets from channelOffsets then decide
       which bytes the third value is read from and written to. */
    const int r = kernel->radius, c = lbGetChannelCount(src->channelDetails) < 2 ? 1 : 3;
    plan.channels = c;
    plan.radius = r;
    plan.kernel = kernel;
    const lbRect D = dst->rect;
    /* Grown in height only, because the horizontal stage reaches past the columns by itself
       through loadRow. */
    lbRect R = {D.x, D.y - r, D.width, D.height + 2 * r};
    lbIntersect2(&R, &src->rect, &R);
    if (R.width <= 0 || R.height <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const size_t sampleSize = (size_t)lbGetBytesPerSample(src->sampleType);
    lbDirectScratch s;
    char* block = allocateScratch(&plan, r, sampleSize, &s);
    if (!block) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    ptrdiff_t srcOffset[3], dstOffset[3];
    channelOffsets(src, srcOffset);
    channelOffsets(dst, dstOffset);
    const int ringRows = 2 * r + 1, right = R.x + R.width - 1, bottom = R.y + R.height - 1;
    /* A slot has the width of a full strip even when the last strip is narrower, so the slots stay
       evenly spaced. */
    const size_t rowBytes = (size_t)LB_DIRECT_STRIP * s.pixelBytes;
    /* A destination 600 wide is done in strips of 256, 256 and 88 columns. The source must not
       share pixels with the destination: a later strip reads up to a radius of columns to its
       left, which the strip before has already written. */
    for (int x0 = D.x; x0 < D.x + D.width; x0 += LB_DIRECT_STRIP) {
        int m = D.x + D.width - x0 < LB_DIRECT_STRIP ? D.x + D.width - x0 : LB_DIRECT_STRIP;
        int first = x0 < R.x ? R.x : (x0 > right ? right : x0);
        int last = x0 + m - 1 > right ? right : (x0 + m - 1 < R.x ? R.x : x0 + m - 1);
        /* Forgets the last row at the start of each strip, because the ring still holds the
           columns of the strip before. */
        int computed = INT32_MIN;
        /* Runs over the destination's rows and a radius more on both sides, bringing one new row
           into the ring each time. */
        for (int t = D.y - r; t < D.y + D.height + r; ++t) {
            int row = t < R.y ? R.y : (t > bottom ? bottom : t);
            /* Counting from the first `t` keeps the remainder non-negative even for negative
               coordinates. The new row replaces the one 2r + 1 rows back, which no later sum
               needs. */
            char* slot = s.ring + (size_t)((t - (D.y - r)) % ringRows) * rowBytes;
            /* Above and below the source, successive `t` clamp to the same edge row, so the slot
               just filled is copied instead of being blurred again. */
            if (row == computed) {
                memcpy(slot, s.ring + (size_t)((t - 1 - (D.y - r)) % ringRows) * rowBytes,
                       rowBytes);
            } else {
                intermediateRow(&plan, src, srcOffset, row, x0, m, first, last, sampleSize, &s,
                                slot);
                computed = row;
            }
            /* The ring now reaches down to y + r, the last row that the sum for `y` needs. The
               first 2r passes only fill it: with radius 3 and D.y = 0, `t` from -3 to 2 writes
               nothing and `t` = 3 writes row 0. */
            int y = t - r;
            if (y < D.y) {
                continue;
            }
            for (int j = 0; j < ringRows; ++j) {
                /* Puts the slots back in order from y - r to y + r, wherever the ring has wrapped.
                   With radius 1, the second destination row uses slots 1, 2, 0. This has to follow
                   intermediateRow, which uses the same pointers for its line. */
                s.rows[j] = s.ring + (size_t)((y - r + j - (D.y - r)) % ringRows) * rowBytes;
            }
            plan.filter(s.rows, m * c, kernel, s.sums);
            /* The second scaling by the inverse, this time straight into the destination with its
               own offsets and stride. */
            plan.store(s.sums, m, dstOffset, c, plan.inverse, lbGetPixelAddress(dst, x0, y),
                       dst->pixelStride);
        }
    }
    /* Releases every scratch buffer at once, as they all lie in this block. */
    free(block);
    return LB_ERROR_NONE;
}
