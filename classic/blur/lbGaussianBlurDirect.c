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

enum { LB_DIRECT_STRIP = 64, LB_DIRECT_CHUNK = 256 };

typedef void (*lbDirectLoad)(const unsigned char* p, ptrdiff_t step, int count,
                             const ptrdiff_t* offset, int channels, void* out);
typedef void (*lbDirectStore)(const void* values, int count, const ptrdiff_t* offset, int channels,
                              double inverse, unsigned char* p, ptrdiff_t step);
typedef void (*lbDirectFilter)(const void* center, ptrdiff_t stride, int count,
                               const lbGaussianKernel* kernel, void* out);

/* Whether the run's values lie side by side in memory, in the buffer's order. */
static inline int isContiguous(ptrdiff_t step, const ptrdiff_t* offset, int channels, size_t size) {
    ptrdiff_t s = (ptrdiff_t)size;
    if (channels == 1) {
        return step == s;
    }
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

/* Integer results: the sum times 1 / S, rounded to nearest (halves up) and clamped,
 * shifted so that the rounding is a truncation of a non-negative value; written so
 * that the compiler can vectorise it. */
#define LB_DIRECT_STORE_INTEGER(name, A, S, LO, HI)                                        \
    static inline S name##One(A a, double inverse) {                                       \
        double t = (double)a * inverse - (LO) + 0.5;                                       \
        t = t < 0.0 ? 0.0 : t;                                                             \
        t = t > (HI) - (LO) ? (HI) - (LO) : t;                                             \
        return (S)((int32_t)t + (int32_t)(LO));                                            \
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

/* out[i] = w0 a[i] + sum over j of wj (a[i - j stride] + a[i + j stride]), in blocks
 * that stay in the first-level cache while the taps are added. */
#define LB_DIRECT_FILTER(name, A, W, field)                                      \
    static void name(const void* center, ptrdiff_t stride, int count,            \
                     const lbGaussianKernel* kernel, void* out) {                \
        const W* w = kernel->field;                                              \
        for (int i0 = 0; i0 < count; i0 += LB_DIRECT_CHUNK) {                    \
            int m = count - i0 < LB_DIRECT_CHUNK ? count - i0 : LB_DIRECT_CHUNK; \
            const A* a = (const A*)center + i0;                                  \
            A* o = (A*)out + i0;                                                 \
            const A w0 = (A)w[0];                                                \
            for (int i = 0; i < m; ++i) {                                        \
                o[i] = w0 * a[i];                                                \
            }                                                                    \
            for (int j = 1; j <= kernel->radius; ++j) {                          \
                const A* lo = a - j * stride;                                    \
                const A* hi = a + j * stride;                                    \
                const A wj = (A)w[j];                                            \
                for (int i = 0; i < m; ++i) {                                    \
                    o[i] += wj * (lo[i] + hi[i]);                                \
                }                                                                \
            }                                                                    \
        }                                                                        \
    }

LB_DIRECT_LOAD(loadU8I32, unsigned char, int32_t)
LB_DIRECT_LOAD(loadU16I32, unsigned short, int32_t)
LB_DIRECT_LOAD(loadS16I32, short, int32_t)
LB_DIRECT_LOAD(loadU8I64, unsigned char, int64_t)
LB_DIRECT_LOAD(loadU16I64, unsigned short, int64_t)
LB_DIRECT_LOAD(loadS16I64, short, int64_t)
LB_DIRECT_LOAD(loadF32, float, float)
LB_DIRECT_LOAD(loadF64, double, double)
LB_DIRECT_STORE_INTEGER(storeI32U8, int32_t, unsigned char, 0.0, 255.0)
LB_DIRECT_STORE_INTEGER(storeI32U16, int32_t, unsigned short, 0.0, 65535.0)
LB_DIRECT_STORE_INTEGER(storeI32S16, int32_t, short, -32768.0, 32767.0)
LB_DIRECT_STORE_INTEGER(storeI64U8, int64_t, unsigned char, 0.0, 255.0)
LB_DIRECT_STORE_INTEGER(storeI64U16, int64_t, unsigned short, 0.0, 65535.0)
LB_DIRECT_STORE_INTEGER(storeI64S16, int64_t, short, -32768.0, 32767.0)
LB_DIRECT_STORE_FLOAT(storeF32, float)
LB_DIRECT_STORE_FLOAT(storeF64, double)
LB_DIRECT_FILTER(filterI32, int32_t, int32_t, integerWeight)
LB_DIRECT_FILTER(filterI64, int64_t, int32_t, integerWeight)
LB_DIRECT_FILTER(filterF32, float, float, floatWeight)
LB_DIRECT_FILTER(filterF64, double, double, doubleWeight)

typedef struct {
    lbDirectLoad load;
    lbDirectStore store;
    lbDirectFilter filter;
    size_t valueSize;
    double inverse;
    int channels;
    int radius;
    const lbGaussianKernel* kernel;
} lbDirectPlan;

static int planFor(lbSampleType type, const lbGaussianKernel* k, lbDirectPlan* plan) {
    /* The largest sum is the largest sample magnitude times the weights' sum. */
    double largest = type == LB_SAMPLE_UINT8 ? 255.0 : type == LB_SAMPLE_UINT16 ? 65535.0 : 32768.0;
    int narrow = largest * (double)k->integerSum <= 2147483647.0;
    switch (type) {
        case LB_SAMPLE_UINT8:
            plan->load = narrow ? loadU8I32 : loadU8I64;
            plan->store = narrow ? storeI32U8 : storeI64U8;
            break;
        case LB_SAMPLE_UINT16:
            plan->load = narrow ? loadU16I32 : loadU16I64;
            plan->store = narrow ? storeI32U16 : storeI64U16;
            break;
        case LB_SAMPLE_INT16:
            plan->load = narrow ? loadS16I32 : loadS16I64;
            plan->store = narrow ? storeI32S16 : storeI64S16;
            break;
        case LB_SAMPLE_FLOAT32:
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
    plan->filter = narrow ? filterI32 : filterI64;
    plan->valueSize = narrow ? sizeof(int32_t) : sizeof(int64_t);
    plan->inverse = 1.0 / (double)k->integerSum;
    return 1;
}

/* The accessor's channels 1 to 3 (1 for a one-channel tile) as byte offsets. */
static void channelOffsets(const lbTile* t, ptrdiff_t offset[3]) {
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
    const unsigned char* line = t->data + ((ptrdiff_t)row - t->rect.y) * t->rowStride;
    int64_t left = t->rect.x, right = (int64_t)t->rect.x + t->rect.width - 1;
    int64_t x = first, stop = first + count;
    size_t pixelBytes = plan->valueSize * (size_t)plan->channels;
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
        plan->load(line + (column - left) * t->pixelStride, step, (int)(end - x), offset,
                   plan->channels, out + (size_t)(x - first) * pixelBytes);
        x = end;
    }
}

lbError lbGaussianBlurDirect(const lbTile* src, const lbGaussianKernel* kernel, lbTile* dst) {
    lbDirectPlan plan = {0};
    if (!planFor(src->sampleType, kernel, &plan)) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    const int r = kernel->radius, c = lbGetChannelCount(src->channelDetails) < 2 ? 1 : 3;
    plan.channels = c;
    const lbRect D = dst->rect;
    lbRect R = {D.x, D.y - r, D.width, D.height + 2 * r};
    lbIntersect2(&R, &src->rect, &R);
    if (R.width <= 0 || R.height <= 0) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    const int pitch = LB_DIRECT_STRIP * c;
    size_t lineValues = (size_t)(R.width + 2 * r) * c;
    size_t columnValues = (size_t)(D.height + 2 * r) * pitch;
    size_t outValues = (size_t)(R.width > LB_DIRECT_STRIP ? R.width : LB_DIRECT_STRIP) * c;
    size_t bufferValues = (lineValues > columnValues ? lineValues : columnValues) + outValues;
    char* buffer = malloc(bufferValues * plan.valueSize);
    if (!buffer) {
        return LB_ERROR_OUT_OF_MEMORY;
    }
    char* sums = buffer + (bufferValues - outValues) * plan.valueSize;
    lbTile* mid = NULL;
    lbError err =
        lbCreateTile(&R, src->sampleType, src->channelDetails, LB_BITMAP_INTERLEAVED, &mid);
    if (err != LB_ERROR_NONE) {
        free(buffer);
        return err;
    }
    ptrdiff_t srcOffset[3], midOffset[3], dstOffset[3];
    channelOffsets(src, srcOffset);
    channelOffsets(mid, midOffset);
    channelOffsets(dst, dstOffset);

    for (int y = R.y; y < R.y + R.height; ++y) {
        loadRow(&plan, src, srcOffset, y, (int64_t)R.x - r, R.width + 2 * r, buffer);
        plan.filter(buffer + (size_t)r * c * plan.valueSize, c, R.width * c, kernel, sums);
        plan.store(sums, R.width, midOffset, c, plan.inverse, lbGetPixelAddress(mid, R.x, y),
                   mid->pixelStride);
    }

    for (int x0 = D.x; x0 < D.x + D.width; x0 += LB_DIRECT_STRIP) {
        int m = D.x + D.width - x0 < LB_DIRECT_STRIP ? D.x + D.width - x0 : LB_DIRECT_STRIP;
        for (int t = 0; t < D.height + 2 * r; ++t) {
            int row = D.y - r + t;
            row = row < R.y ? R.y : (row >= R.y + R.height ? R.y + R.height - 1 : row);
            loadRow(&plan, mid, midOffset, row, x0, m, buffer + (size_t)t * pitch * plan.valueSize);
        }
        for (int y = 0; y < D.height; ++y) {
            plan.filter(buffer + (size_t)(y + r) * pitch * plan.valueSize, pitch, m * c, kernel,
                        sums);
            plan.store(sums, m, dstOffset, c, plan.inverse, lbGetPixelAddress(dst, x0, D.y + y),
                       dst->pixelStride);
        }
    }
    lbDestroyTile(mid);
    free(buffer);
    return LB_ERROR_NONE;
}
