/* Shared by the engine's stages: format checks, clamped sample addresses and the
 * bordered input that a stage reads around its target rectangle. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_TILEACCESS_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_TILEACCESS_H

#include <stddef.h>

#include "classic/tile/lbTile.h"
#include "classic/wavelet/lwave_boundedCopy.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 34 unless the layout is the engine's three-channel YCbCr, then 33 unless float. */
static inline lbError rinmoor2_checkYCbCr(const lbTile* tile) {
    if (tile->channelDetails != LB_CHANNELS_YCBCR) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    if (tile->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    return LB_ERROR_NONE;
}

static inline int rinmoor2_clamp(int v, int low, int high) {
    return v < low ? low : v > high ? high : v;
}

/* Byte offset of channel k as the pixel accessor places it: a one-channel tile has
 * every channel at its single plane. */
static inline ptrdiff_t rinmoor2_channelOffset(const lbTile* tile, int k) {
    return lbGetChannelCount(tile->channelDetails) == 1 ? 0 : (ptrdiff_t)k * tile->channelStride;
}

/* The float sample of channel k at (x, y), the position clamped into the tile. */
static inline float* rinmoor2_floatAt(const lbTile* tile, int k, int x, int y) {
    int cx = rinmoor2_clamp(x, tile->rect.x, tile->rect.x + tile->rect.width - 1);
    int cy = rinmoor2_clamp(y, tile->rect.y, tile->rect.y + tile->rect.height - 1);
    return (float*)(lbGetPixelAddress(tile, cx, cy) + rinmoor2_channelOffset(tile, k));
}

/* The input of a stage that reads `need` from `source`: a cutout view when the source
 * covers it, otherwise a bounded copy with the given treatment in `*owned`, which the
 * caller destroys. `*input` points to whichever serves. */
lbError rinmoor2_createBorderedInput(const lbTile* source, const lbRect* need,
                                     lwave_BorderTreatment treatment, lbTile* view, lbTile** owned,
                                     const lbTile** input);

#ifdef __cplusplus
}
#endif

#endif
