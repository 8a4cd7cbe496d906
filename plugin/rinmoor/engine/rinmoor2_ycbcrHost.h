/* What the colour conversions share: the host image's header, the region of a
 * conversion and the reading and writing of host samples through the accessor. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_YCBCRHOST_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_YCBCRHOST_H

#include <math.h>
#include <string.h>

#include "classic/tile/lbPixel.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

typedef struct rinmoor2_HostFrame {
    lbPixel pixel;
    lbRect region;
    int is16;
    float fullScale; /* F: 255 for 8 bits, the conversion's scale for 16 bits */
} rinmoor2_HostFrame;

/* Checks the host image (sample type 8 or 16, channel details one of `details`) and
 * the YCbCr tile (float, or also signed 32-bit when `allowInteger`), sample types
 * before channel details, and sets up the region and the accessor. */
lbError rinmoor2_hostFrameInit(const lbImage* image, const lbTile* tile, int allowInteger,
                               const lbChannelDetails* details, int detailCount, int scale,
                               rinmoor2_HostFrame* frame);

static inline float rinmoor2_hostGet(const rinmoor2_HostFrame* frame, int32_t offset) {
    const unsigned char* p = frame->pixel.current + offset;
    if (frame->is16) {
        unsigned short v;
        memcpy(&v, p, sizeof v);
        return (float)v;
    }
    return (float)*p;
}

/* Stores an integer already clamped into [0, F]. */
static inline void rinmoor2_hostSet(rinmoor2_HostFrame* frame, int32_t offset, int value) {
    unsigned char* p = frame->pixel.current + offset;
    if (frame->is16) {
        unsigned short v = (unsigned short)value;
        memcpy(p, &v, sizeof v);
    } else {
        *p = (unsigned char)value;
    }
}

/* Truncates toward zero and clamps into [0, full]; NaN and infinities give 0. */
static inline int rinmoor2_truncClamp(float v, float full) {
    if (!isfinite(v) || !(v > 0.0f)) {
        return 0;
    }
    return v > full ? (int)full : (int)v;
}

#endif
