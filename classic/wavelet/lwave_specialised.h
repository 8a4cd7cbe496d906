/* Shared workers of the kernel-specialised convolutions (internal to the library).
 * Every worker takes the kernel identifier as an argument that its callers pass as a
 * constant, so each instance compiles down to the arithmetic of its own kernel. */
#ifndef CLASSIC_WAVELET_LWAVE_SPECIALISED_H
#define CLASSIC_WAVELET_LWAVE_SPECIALISED_H

#include <stddef.h>
#include <stdint.h>

#include "classic/wavelet/lwave_convolve1D.h"
#include "classic/wavelet/lwave_kernel.h"

/* One output from the samples a = s(x - k), c = s(x) and b = s(x + k); only the taps of
 * the kernel's support are meaningful. The isotropic3 forward kernels are the
 * symmetric (0.25, 0.5, 0.25) and (-0.25, 0.5, -0.25): each sum or difference is rounded
 * before it is weighted, and nothing is fused. */
#define LWAVE_DEFINE_FLOAT_APPLY(NAME, T)                    \
    static inline T NAME(lwave_KernelID id, T a, T c, T b) { \
        switch (id) {                                        \
            case lwave_KernelID_Haar_F_L:                    \
                return (c + b) * (T)0.5;                     \
            case lwave_KernelID_Haar_F_H:                    \
                return (b - c) * (T)0.5;                     \
            case lwave_KernelID_Haar_B_L:                    \
                return (c + a) * (T)0.5;                     \
            case lwave_KernelID_Haar_B_H:                    \
                return (a - c) * (T)0.5;                     \
            case lwave_KernelID_Isotropic3_F_L:              \
                return c * (T)0.5 + (a + b) * (T)0.25;       \
            case lwave_KernelID_Isotropic3_F_H:              \
                return c * (T)0.5 + (a + b) * (T)-0.25;      \
            default:                                         \
                return c;                                    \
        }                                                    \
    }
LWAVE_DEFINE_FLOAT_APPLY(lwave_applyFloat, float)
LWAVE_DEFINE_FLOAT_APPLY(lwave_applyDouble, double)
#undef LWAVE_DEFINE_FLOAT_APPLY

/* 32-bit integers: the plain Haar sums and differences, wrapping; the isotropic3
 * kernels copy. */
static inline int32_t lwave_applyInt(lwave_KernelID id, int32_t a, int32_t c, int32_t b) {
    switch (id) {
        case lwave_KernelID_Haar_F_L:
            return (int32_t)((uint32_t)b + (uint32_t)c);
        case lwave_KernelID_Haar_F_H:
            return (int32_t)((uint32_t)b - (uint32_t)c);
        case lwave_KernelID_Haar_B_L:
            return (int32_t)((uint32_t)a + (uint32_t)c);
        case lwave_KernelID_Haar_B_H:
            return (int32_t)((uint32_t)a - (uint32_t)c);
        default:
            return c;
    }
}

/* Runs of outputs through byte steps: output i reads the sample at in + i * inStep and
 * its neighbours `tap` bytes before and after it. */
#define LWAVE_DEFINE_RUNS(SUFFIX, T, APPLY)                                                       \
    static inline void lwave_run##SUFFIX(lwave_KernelID id, const unsigned char* in,              \
                                         unsigned char* out, ptrdiff_t inStep, ptrdiff_t outStep, \
                                         int count, ptrdiff_t tap) {                              \
        for (int i = 0; i < count; ++i, in += inStep, out += outStep) {                           \
            const T c = *(const T*)in;                                                            \
            const T a = lwave_KernelID_Left(id) < 0 ? *(const T*)(in - tap) : c;                  \
            const T b = lwave_KernelID_Right(id) > 0 ? *(const T*)(in + tap) : c;                 \
            *(T*)out = APPLY(id, a, c, b);                                                        \
        }                                                                                         \
    }                                                                                             \
    static inline void lwave_runTwo##SUFFIX(                                                      \
        lwave_KernelID low, lwave_KernelID high, const unsigned char* in, unsigned char* outLow,  \
        unsigned char* outHigh, ptrdiff_t inStep, ptrdiff_t lowStep, ptrdiff_t highStep,          \
        int count, ptrdiff_t tap) {                                                               \
        for (int i = 0; i < count; ++i, in += inStep, outLow += lowStep, outHigh += highStep) {   \
            const T c = *(const T*)in;                                                            \
            const T a = lwave_KernelID_Left(low) < 0 ? *(const T*)(in - tap) : c;                 \
            const T b = lwave_KernelID_Right(low) > 0 ? *(const T*)(in + tap) : c;                \
            *(T*)outLow = APPLY(low, a, c, b);                                                    \
            *(T*)outHigh = APPLY(high, a, c, b);                                                  \
        }                                                                                         \
    }
LWAVE_DEFINE_RUNS(Int, int32_t, lwave_applyInt)
LWAVE_DEFINE_RUNS(Float, float, lwave_applyFloat)
LWAVE_DEFINE_RUNS(Double, double, lwave_applyDouble)
#undef LWAVE_DEFINE_RUNS

static inline void lwave_run(lwave_KernelID id, lwave_SampleIndex type, const unsigned char* in,
                             unsigned char* out, ptrdiff_t inStep, ptrdiff_t outStep, int count,
                             ptrdiff_t tap) {
    switch (type) {
        case lwave_SampleInt32:
            lwave_runInt(id, in, out, inStep, outStep, count, tap);
            break;
        case lwave_SampleFloat32:
            lwave_runFloat(id, in, out, inStep, outStep, count, tap);
            break;
        default:
            lwave_runDouble(id, in, out, inStep, outStep, count, tap);
            break;
    }
}

static inline void lwave_runTwo(lwave_KernelID low, lwave_KernelID high, lwave_SampleIndex type,
                                const unsigned char* in, unsigned char* outLow,
                                unsigned char* outHigh, ptrdiff_t inStep, ptrdiff_t lowStep,
                                ptrdiff_t highStep, int count, ptrdiff_t tap) {
    switch (type) {
        case lwave_SampleInt32:
            lwave_runTwoInt(low, high, in, outLow, outHigh, inStep, lowStep, highStep, count, tap);
            break;
        case lwave_SampleFloat32:
            lwave_runTwoFloat(low, high, in, outLow, outHigh, inStep, lowStep, highStep, count,
                              tap);
            break;
        default:
            lwave_runTwoDouble(low, high, in, outLow, outHigh, inStep, lowStep, highStep, count,
                               tap);
            break;
    }
}

/* Rows of consecutive floats: `count` outputs from in[0 .. count - 1], the neighbours
 * lying `tap` bytes away. The portable and SSE2 forms give the same bits. */
typedef void (*lwave_FloatRowFn)(const float* in, float* out, int count, ptrdiff_t tap);
typedef void (*lwave_FloatRowTwoFn)(const float* in, float* low, float* high, int count,
                                    ptrdiff_t tap);

/* By kernel identifier; null for the identities, which copy. */
extern const lwave_FloatRowFn lwave_floatRows_ANSIC[lwave_KernelIDCount];
extern const lwave_FloatRowFn lwave_floatRows_SSE2[lwave_KernelIDCount];
/* By pair; null for the backward pairs, which have no row sweep. */
extern const lwave_FloatRowTwoFn lwave_floatRowsTwo_ANSIC[lwave_KernelPairCount];
extern const lwave_FloatRowTwoFn lwave_floatRowsTwo_SSE2[lwave_KernelPairCount];

static inline const float* lwave_tapAt(const float* p, ptrdiff_t bytes) {
    return (const float*)((const unsigned char*)p + bytes);
}

/* The output at p, reading only the taps of the kernel's support. */
static inline float lwave_floatAt(lwave_KernelID id, const float* p, ptrdiff_t tap) {
    const float c = *p;
    const float a = lwave_KernelID_Left(id) < 0 ? *lwave_tapAt(p, -tap) : c;
    const float b = lwave_KernelID_Right(id) > 0 ? *lwave_tapAt(p, tap) : c;
    return lwave_applyFloat(id, a, c, b);
}

/* Float tiles whose samples along a row follow each other in memory. */
static inline int lwave_hasFloatRows(const lbTile* tile) {
    return tile->sampleType == LB_SAMPLE_FLOAT32 && tile->pixelStride == (int32_t)sizeof(float);
}

/* The index of a sample type that the specialised convolutions serve, or -1. */
static inline int lwave_sampleIndex(lbSampleType type) {
    switch (type) {
        case LB_SAMPLE_INT32:
            return lwave_SampleInt32;
        case LB_SAMPLE_FLOAT32:
            return lwave_SampleFloat32;
        case LB_SAMPLE_FLOAT64:
            return lwave_SampleFloat64;
        default:
            return -1;
    }
}

static inline unsigned char* lwave_sampleAt(const lbTile* tile, int x, int y, int channel) {
    return lbGetPixelAddress(tile, x, y) + (ptrdiff_t)channel * tile->channelStride;
}

/* What every convolution refuses before it reads anything: a negative `holes`, which
 * would put the taps on the wrong side, and a target with fewer channels than the
 * source. An absent target passes. */
static inline lbError lwave_checkConvolution(const lbTile* source, int holes,
                                             const lbTile* target) {
    if (holes < 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (target &&
        lbGetChannelCount(target->channelDetails) < lbGetChannelCount(source->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    return LB_ERROR_NONE;
}

/* Rectangle of the outputs whose taps all fall inside `source`, within `target`. */
static inline void lwave_validRegion(lwave_KernelID id, const lbTile* source, int k, int vertical,
                                     const lbTile* target, lbRect* region) {
    lbRect valid = source->rect;
    const int left = lwave_KernelID_Left(id), right = lwave_KernelID_Right(id);
    if (vertical) {
        valid.y -= left * k;
        valid.height += (left - right) * k;
    } else {
        valid.x -= left * k;
        valid.width += (left - right) * k;
    }
    lbIntersect2(&valid, &target->rect, region);
}

/* Columns per band of the vertical convolution, so that a band's rows stay in cache. */
enum { lwave_BandWidth = 1024 };

/* One kernel along the rows (vertical 0) or down the columns (vertical 1), written at
 * the source's own coordinates; `floatRow` serves float tiles with consecutive row
 * samples. */
static inline lbError lwave_convolveByKernelID(lwave_KernelID id, const lbTile* source, int holes,
                                               lbTile* target, int vertical,
                                               lwave_FloatRowFn floatRow) {
    const int type = lwave_sampleIndex(source->sampleType);
    if (type < 0 || target->sampleType != source->sampleType) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const int k = holes + 1;
    lbRect r;
    lwave_validRegion(id, source, k, vertical, target, &r);
    const int channels = lbGetChannelCount(source->channelDetails);
    if (r.width <= 0 || r.height <= 0 || channels <= 0) {
        return LB_ERROR_NONE;
    }
    const ptrdiff_t tap = (ptrdiff_t)k * (vertical ? source->rowStride : source->pixelStride);
    const int rows = floatRow && lwave_hasFloatRows(source) && lwave_hasFloatRows(target);
    const int band = vertical && !rows ? lwave_BandWidth : r.width;
    for (int c = 0; c < channels; ++c) {
        for (int x = r.x; x < r.x + r.width; x += band) {
            const int m = r.x + r.width - x < band ? r.x + r.width - x : band;
            for (int y = r.y; y < r.y + r.height; ++y) {
                const unsigned char* in = lwave_sampleAt(source, x, y, c);
                unsigned char* out = lwave_sampleAt(target, x, y, c);
                if (rows) {
                    floatRow((const float*)in, (float*)out, m, tap);
                } else {
                    lwave_run(id, (lwave_SampleIndex)type, in, out, source->pixelStride,
                              target->pixelStride, m, tap);
                }
            }
        }
    }
    return LB_ERROR_NONE;
}

/* The sixteen instances of one direction and the table [form][identifier] of them. */
#define LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, ID, FORM)                                 \
    static lbError NAME##_##ID##_##FORM(const lbTile* source, int holes, lbTile* target) {    \
        return lwave_convolveByKernelID(lwave_KernelID_##ID, source, holes, target, VERTICAL, \
                                        lwave_floatRows_##FORM[lwave_KernelID_##ID]);         \
    }
#define LWAVE_BY_KERNEL_ID_FORM(NAME, VERTICAL, FORM)                 \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Haar_F_L, FORM)       \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Haar_F_H, FORM)       \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Haar_B_L, FORM)       \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Haar_B_H, FORM)       \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Isotropic3_F_L, FORM) \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Isotropic3_F_H, FORM) \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Isotropic3_B_L, FORM) \
    LWAVE_BY_KERNEL_ID_INSTANCE(NAME, VERTICAL, Isotropic3_B_H, FORM)
#define LWAVE_BY_KERNEL_ID_ROW(NAME, FORM)                                                      \
    {                                                                                           \
        NAME##_Haar_F_L_##FORM, NAME##_Haar_F_H_##FORM, NAME##_Haar_B_L_##FORM,                 \
            NAME##_Haar_B_H_##FORM, NAME##_Isotropic3_F_L_##FORM, NAME##_Isotropic3_F_H_##FORM, \
            NAME##_Isotropic3_B_L_##FORM, NAME##_Isotropic3_B_H_##FORM                          \
    }
#define LWAVE_DEFINE_BY_KERNEL_ID_INSTANCES(NAME, VERTICAL)                                       \
    LWAVE_BY_KERNEL_ID_FORM(NAME, VERTICAL, ANSIC)                                                \
    LWAVE_BY_KERNEL_ID_FORM(NAME, VERTICAL, SSE2)                                                 \
    const lwave_ByKernelIDFn NAME[2][lwave_KernelIDCount] = {LWAVE_BY_KERNEL_ID_ROW(NAME, ANSIC), \
                                                             LWAVE_BY_KERNEL_ID_ROW(NAME, SSE2)};

#endif
