/* Fills and the linear transform of float tiles. */
#include "classic/tile/lbFill.h"

#include <string.h>

#include "classic/tile/lbSampleRuns.h"

/* Shared guard of the fill workers and the linear transform; it runs before the tile is walked, so
   a refused tile is left unchanged. */
static int hasValidChannelCount(const lbTile* tile) {
    int n = lbGetChannelCount(tile->channelDetails);
    return n >= 1 && n <= 4;
}

/* A fill run per sample type; contiguous runs are written as plain arrays. */
#define LB_FILL(T, suffix)                                                                  \
    static void fillRun_##suffix(unsigned char* p, ptrdiff_t step, int count, void* arg) {  \
        const T value = *(const T*)arg;                                                     \
        if (step == (ptrdiff_t)sizeof(T)) {                                                 \
            for (int i = 0; i < count; ++i) {                                               \
                memcpy(p + i * sizeof(T), &value, sizeof value);                            \
            }                                                                               \
            return;                                                                         \
        }                                                                                   \
        for (int i = 0; i < count; ++i, p += step) {                                        \
            memcpy(p, &value, sizeof value);                                                \
        }                                                                                   \
    }                                                                                       \
    lbError lbFillTileWorker_##suffix(T value, lbTile* tile) {                              \
        if (!hasValidChannelCount(tile)) {                                                  \
            return LB_ERROR_INVALID_CHANNEL_COUNT;                                          \
        }                                                                                   \
        lbForEachSampleRun(tile, lbGetChannelCount(tile->channelDetails), fillRun_##suffix, \
                           &value);                                                         \
        return LB_ERROR_NONE;                                                               \
    }

/* Each line below generates a run function and its public worker. The worker does not look at the
   tile's sample type: an instance of the wrong width would store samples of the wrong size. Values
   go through memcpy, so the sample addresses need no alignment. */
LB_FILL(unsigned char, u8)
LB_FILL(unsigned short, u16)
LB_FILL(unsigned int, u32)
LB_FILL(signed char, s8)
LB_FILL(short, s16)
LB_FILL(int, s32)
LB_FILL(float, f32)
LB_FILL(double, f64)

static int32_t clampTo(int32_t v, int32_t hi) {
    if (v < 0) {
        return 0;
    }
    return v > hi ? hi : v;
}

/* Picks the worker by sample type and narrows the value first, so that large values saturate
   instead of losing their high bits. */
lbError lbFillTileUInt32(uint32_t value, lbTile* tile) {
    switch (tile->sampleType) {
        case LB_SAMPLE_UINT32:
            return lbFillTileWorker_u32(value, tile);
        case LB_SAMPLE_UINT16:
            /* The value is read as signed before clamping: 70000 becomes 65535, but 4294967295
               turns into -1 and is stored as 0. The 8-bit case follows the same rule with 255 as
               its top, while the 32-bit case stores the value unchanged. */
            return lbFillTileWorker_u16((unsigned short)clampTo((int32_t)value, 65535), tile);
        case LB_SAMPLE_UINT8:
            return lbFillTileWorker_u8((unsigned char)clampTo((int32_t)value, 255), tile);
        default:
            return LB_ERROR_INVALID_SAMPLE_TYPE;
    }
}

/* Carries the two factors through the untyped argument of the run callback; transformRun must cast
   it back to exactly this type. */
typedef struct {
    float scale, offset;
} linearMap;

static void transformRun(unsigned char* p, ptrdiff_t step, int count, void* arg) {
    /* The local copy keeps the factors out of reach of the writes through p, which as a byte
       pointer may alias any object. */
    const linearMap map = *(const linearMap*)arg;
    /* Adjacent samples are indexed from a fixed start, which gives the compiler a simple loop to
       vectorise. Both loops must do the same arithmetic, or the result would depend on the tile's
       layout. */
    if (step == (ptrdiff_t)sizeof(float)) {
        for (int i = 0; i < count; ++i) {
            float v;
            memcpy(&v, p + i * sizeof v, sizeof v);
            /* With scale 2 and offset 1, a sample of 0.5 becomes 2. Product and sum are separate
               float steps; contracting them into a fused multiply-add would skip the first
               rounding and could change the last bit. */
            v = v * map.scale + map.offset;
            memcpy(p + i * sizeof v, &v, sizeof v);
        }
        return;
    }
    /* Samples lying apart, such as one channel among interleaved ones, are reached by adding the
       byte step. */
    for (int i = 0; i < count; ++i, p += step) {
        float v;
        memcpy(&v, p, sizeof v);
        v = v * map.scale + map.offset;
        memcpy(p, &v, sizeof v);
    }
}

/* The samples are read as floats without a check of the tile's sample type, so passing a float
   tile is up to the caller. */
lbError lbLinearTransformTileFloat32(lbTile* tile, float scale, float offset) {
    if (!hasValidChannelCount(tile)) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    linearMap map = {scale, offset};
    lbForEachSampleRun(tile, lbGetChannelCount(tile->channelDetails), transformRun, &map);
    return LB_ERROR_NONE;
}
