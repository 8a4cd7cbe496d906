/* The generic one-dimensional convolution: any completed kernel, its taps and
 * coefficients read from the record, for six combinations of sample types. */
#include <stdio.h>
#include <string.h>

#include "classic/wavelet/lwave_specialised.h"

/* `count` outputs: output i is the sum over the taps t of coefficient[t - left] times
 * the sample t * tapStep bytes from in + i * inStep, accumulated in tap order from 0.
 * Integer sums wrap: they are formed in unsigned 32-bit arithmetic and keep their low
 * bits. */
typedef void (*GenericRun)(const unsigned char* in, unsigned char* out, ptrdiff_t inStep,
                           ptrdiff_t outStep, int count, ptrdiff_t tapStep,
                           const lwave_Kernel1D* kernel);

/* Outputs are computed in chunks, tap by tap over the whole chunk, so that runs of
 * consecutive samples vectorise; each output still sums its taps in order from 0. */
enum { chunk = 256 };

/* A count of 600 is worked as chunks of 256, 256 and 88. Swapping the loops so that the tap loop
   is outermost needs the sums held aside, and the fixed sum array bounds that to one chunk on the
   stack. A chunk's outputs are written only after all its taps are read, but a later chunk with a
   negative left reads samples that belong to an earlier one, so the output must not overlay the
   input. */
#define LWAVE_GENERIC_RUN(NAME, S, T, C, ACC)                                       \
    static void NAME(const unsigned char* in, unsigned char* out, ptrdiff_t inStep, \
                     ptrdiff_t outStep, int count, ptrdiff_t tapStep,               \
                     const lwave_Kernel1D* kernel) {                                \
        const C* coefficients = (const C*)kernel->coefficients;                     \
        const int left = kernel->left, right = kernel->right;                       \
        const int contiguous = inStep == (ptrdiff_t)sizeof(S);                      \
        ACC sum[chunk];                                                             \
        for (int first = 0; first < count; first += chunk) {                        \
            const int n = count - first < chunk ? count - first : chunk;            \
            const unsigned char* base = in + first * inStep;                        \
            for (int i = 0; i < n; ++i) {                                           \
                sum[i] = 0;                                                         \
            }                                                                       \
            for (int t = left; t <= right; ++t) {                                   \
                const ACC c = (ACC)coefficients[t - left];                          \
                const unsigned char* tap = base + t * tapStep;                      \
                if (contiguous) {                                                   \
                    const S* samples = (const S*)tap;                               \
                    for (int i = 0; i < n; ++i) {                                   \
                        sum[i] += c * (ACC)samples[i];                              \
                    }                                                               \
                } else {                                                            \
                    for (int i = 0; i < n; ++i) {                                   \
                        sum[i] += c * (ACC)(*(const S*)(tap + i * inStep));         \
                    }                                                               \
                }                                                                   \
            }                                                                       \
            unsigned char* o = out + first * outStep;                               \
            for (int i = 0; i < n; ++i, o += outStep) {                             \
                *(T*)o = (T)sum[i];                                                 \
            }                                                                       \
        }                                                                           \
    }
/* The arguments are sample, target, coefficient and accumulator type. Unsigned accumulation keeps
   overflow defined and still gives signed results: coefficient -1 becomes 0xFFFFFFFF, times sample
   5 it is 0xFFFFFFFB, which is stored as -5. The 16-bit instance sums in 32 bits as well and
   narrows only when it stores. */
LWAVE_GENERIC_RUN(runU8, uint8_t, int32_t, int32_t, uint32_t)
LWAVE_GENERIC_RUN(runU16, uint16_t, int32_t, int32_t, uint32_t)
LWAVE_GENERIC_RUN(runI16, int16_t, int16_t, int32_t, uint32_t)
LWAVE_GENERIC_RUN(runI32, int32_t, int32_t, int32_t, uint32_t)
LWAVE_GENERIC_RUN(runFloat, float, float, float, float)
LWAVE_GENERIC_RUN(runDouble, double, double, double, double)
#undef LWAVE_GENERIC_RUN

static GenericRun findRun(const lbTile* source, const lwave_Kernel1D* kernel,
                          const lbTile* target) {
    /* Each row must name the types its run was instantiated with, because the run casts raw byte
       pointers to them; a mismatched row would read samples or coefficients at the wrong width. */
    static const struct {
        lbSampleType source, target, kernel;
        GenericRun run;
    } combinations[] = {
        {LB_SAMPLE_UINT8, LB_SAMPLE_INT32, LB_SAMPLE_INT32, runU8},
        {LB_SAMPLE_UINT16, LB_SAMPLE_INT32, LB_SAMPLE_INT32, runU16},
        {LB_SAMPLE_INT16, LB_SAMPLE_INT16, LB_SAMPLE_INT32, runI16},
        {LB_SAMPLE_INT32, LB_SAMPLE_INT32, LB_SAMPLE_INT32, runI32},
        {LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, LB_SAMPLE_FLOAT32, runFloat},
        {LB_SAMPLE_FLOAT64, LB_SAMPLE_FLOAT64, LB_SAMPLE_FLOAT64, runDouble},
    };
    /* All three types must match one row; nothing is converted. A u8 source with a float target,
       for example, finds no row. */
    for (size_t i = 0; i < sizeof combinations / sizeof combinations[0]; ++i) {
        if (combinations[i].source == source->sampleType &&
            combinations[i].target == target->sampleType &&
            combinations[i].kernel == kernel->sampleType) {
            return combinations[i].run;
        }
    }
    /* The caller turns NULL into the unsupported sample type code before it touches the target. */
    return NULL;
}

/* The walks differ only in the order in which outputs are visited. The output at a position sums
   the same taps in the same order under either vertical walk, so their results agree, also in
   floating point. */
typedef enum Walk { WalkRows, WalkColumns, WalkBands } Walk;

/* The region's outputs, channel by channel: along the rows, or down the columns one
 * column at a time or in bands of columns walked row by row. */
static lbError convolve(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                        lbTile* target, Walk walk) {
    /* This runs before any geometry is computed: a negative holes is refused here, so the tap
       distance below is at least 1. */
    lbError error = lwave_checkConvolution(source, holes, target);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const GenericRun run = findRun(source, kernel, target);
    if (!run) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* Taps lie d samples apart: holes 0 takes adjacent samples, holes 1 every second one. */
    const int d = holes + 1;
    /* The region starts as the source's rectangle and shrinks along the walked axis to the
       positions whose outermost taps still lie inside. With x 0, width 10, left -1, right 1 and d
       2 it becomes x 2, width 6; the last output, at 7, reads samples 5, 7 and 9. */
    lbRect valid = source->rect, r;
    if (walk == WalkRows) {
        valid.x -= kernel->left * d;
        valid.width -= (kernel->right - kernel->left) * d;
    } else {
        /* Down the columns the same shrinking applies to y and height, and the full width stays
           valid. */
        valid.y -= kernel->left * d;
        valid.height -= (kernel->right - kernel->left) * d;
    }
    /* Clipping to the target makes each remaining position both computable and writable; target
       samples outside it keep their old values. */
    lbIntersect2(&valid, &target->rect, &r);
    /* A source shorter than the kernel's reach, or a target lying elsewhere, leaves nothing to do,
       and that counts as success. */
    if (r.width <= 0 || r.height <= 0) {
        return LB_ERROR_NONE;
    }
    /* The distance between taps in bytes follows the kernel's axis, not the direction in which
       outputs are visited: a band walk steps its outputs by pixels but its taps by rows. The cast
       comes first so that the product is formed at pointer width. */
    const ptrdiff_t tapStep =
        (ptrdiff_t)d * (walk == WalkRows ? source->pixelStride : source->rowStride);
    /* The source decides the number of channels; further channels of the target are not visited. */
    const int channels = lbGetChannelCount(source->channelDetails);
    for (int c = 0; c < channels; ++c) {
        /* One run covers a whole column, so both output steps are row strides and the count is the
           region's height. */
        if (walk == WalkColumns) {
            for (int x = r.x; x < r.x + r.width; ++x) {
                run(lwave_sampleAt(source, x, r.y, c), lwave_sampleAt(target, x, r.y, c),
                    source->rowStride, target->rowStride, r.height, tapStep, kernel);
            }
            continue;
        }
        /* Along the rows the band is the full width, so the loop over x runs once and each row is
           a single run. In the band walk, consecutive output rows share most of their source rows
           for a longer kernel, and a limited width keeps the stretch that is read again short. */
        const int band = walk == WalkBands ? lwave_BandWidth : r.width;
        for (int x = r.x; x < r.x + r.width; x += band) {
            /* The last band takes what is left: with a band of 1024, a width of 2500 gives 1024,
               1024 and 452. */
            const int m = r.x + r.width - x < band ? r.x + r.width - x : band;
            for (int y = r.y; y < r.y + r.height; ++y) {
                run(lwave_sampleAt(source, x, y, c), lwave_sampleAt(target, x, y, c),
                    source->pixelStride, target->pixelStride, m, tapStep, kernel);
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError lwave_c1dgeneric_horizontal(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                    lbTile* target) {
    return convolve(source, kernel, holes, target, WalkRows);
}

lbError lwave_c1dgeneric_vertical(const lbTile* source, const lwave_Kernel1D* kernel, int holes,
                                  lbTile* target) {
    /* The banded walk is the default for vertical passes; the column walk is reached only by its
       own name. */
    return lwave_c1dgeneric_verticalAtOnce(source, kernel, holes, target);
}

lbError lwave_c1dgeneric_verticalSingle(const lbTile* source, const lwave_Kernel1D* kernel,
                                        int holes, lbTile* target) {
    return convolve(source, kernel, holes, target, WalkColumns);
}

lbError lwave_c1dgeneric_verticalAtOnce(const lbTile* source, const lwave_Kernel1D* kernel,
                                        int holes, lbTile* target) {
    return convolve(source, kernel, holes, target, WalkBands);
}

lbError lwave_c1dgeneric_horizontalTwoTargets(const lbTile* source, const lwave_Kernel1D* lowKernel,
                                              const lwave_Kernel1D* highKernel, int holes,
                                              lbTile* lowTarget, lbTile* highTarget) {
    /* The two passes are independent and each checks its own target, so a refusal of the high-pass
       target leaves the low-pass result already written. The kernel of an absent target is not
       read. */
    if (lowTarget) {
        const lbError error = lwave_c1dgeneric_horizontal(source, lowKernel, holes, lowTarget);
        if (error != LB_ERROR_NONE) {
            return error;
        }
    }
    return highTarget ? lwave_c1dgeneric_horizontal(source, highKernel, holes, highTarget)
                      : LB_ERROR_NONE;
}

/* The forward Haar low-pass kernel over 3, 4, 7, 5, 5 averages neighbours. */
#define LWAVE_GENERIC_TEST(NAME, T, SAMPLE)                                              \
    lbError NAME(void) {                                                                 \
        T input[5] = {3, 4, 7, 5, 5};                                                    \
        T actual[4] = {0, 0, 0, 0};                                                      \
        const T desired[4] = {3.5, 5.5, 6.0, 5.0};                                       \
        lbTile source = {{0, 0, 5, 1},                                                   \
                         SAMPLE,                                                         \
                         LB_CHANNELS_1,                                                  \
                         LB_FLAG_VIEW,                                                   \
                         0,                                                              \
                         (int32_t)sizeof input,                                          \
                         (int32_t)sizeof(T),                                             \
                         (unsigned char*)input,                                          \
                         NULL};                                                          \
        lbTile target = source;                                                          \
        target.rect.width = 4;                                                           \
        target.rowStride = (int32_t)sizeof actual;                                       \
        target.data = (unsigned char*)actual;                                            \
        lwave_Kernel1D kernel = {                                                        \
            lwave_KernelHaar, lwave_Forward, lwave_LowPass, SAMPLE, 0, 0, 0, NULL};      \
        lwave_kernel_completeKernel1D(&kernel);                                          \
        lwave_c1dgeneric_horizontal(&source, &kernel, 0, &target);                       \
        printf("Actual  result: %f %f %f %f\n", (double)actual[0], (double)actual[1],    \
               (double)actual[2], (double)actual[3]);                                    \
        printf("Desired result: %f %f %f %f\n", (double)desired[0], (double)desired[1],  \
               (double)desired[2], (double)desired[3]);                                  \
        return memcmp(actual, desired, sizeof actual) ? LB_ERROR_FAILED : LB_ERROR_NONE; \
    }
/* Each output is the mean of a sample and its right neighbour: (3 + 4) / 2 = 3.5, (4 + 7) / 2 =
   5.5, then 6 and 5. Five samples allow four outputs, hence the narrower target. These values are
   exact in binary, which is why a byte comparison will do. The convolution's own code is not
   looked at, but a refused call leaves the zeros in place and so fails the comparison. */
LWAVE_GENERIC_TEST(lwave_c1dgeneric_test_float, float, LB_SAMPLE_FLOAT32)
LWAVE_GENERIC_TEST(lwave_c1dgeneric_test_double, double, LB_SAMPLE_FLOAT64)
