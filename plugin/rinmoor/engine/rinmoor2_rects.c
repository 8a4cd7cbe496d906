/* Level counts by scale and the rectangles each stage must read around its target. */
#include "plugin/rinmoor/engine/rinmoor2_engine.h"

/* Works out how many wavelet levels a scale leaves and how far each stage must read beyond its
   target. The wavelet border doubles and gains one pixel with each level, from 0 to 31, while the
   other two stages have fixed borders. */
const int BORDER4RESOLUTIONCOUNT_CHR[6] = {0, 1, 3, 7, 15, 31};

lbError rinmoor2_getResolutionCount(rinmoor2_Channel channel, int* levels, float scale) {
    /* Written as a negation so that NaN is refused too. */
    if (!(scale > 0.0f) || scale > 1.0f) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    int n = rinmoor2_lookup_getBaseResolutionCount(channel);
    float limit = 0.5f;
    /* Each halving of the scale costs one level, and an exact half already counts. From five
       levels, 0.5 leaves 4 and 0.2 leaves 3. */
    while (scale <= limit && n > 0) {
        --n;
        limit = limit / 2.0f;
    }
    *levels = n;
    return LB_ERROR_NONE;
}

static void grow(const lbRect* in, int border, lbRect* out) {
    out->x = in->x - border;
    out->y = in->y - border;
    out->width = in->width + 2 * border;
    out->height = in->height + 2 * border;
}

lbError rinmoor2_getRequiredRect(const lbRect* in, rinmoor2_Channel channel, int levels,
                                 lbRect* out) {
    if (levels < 0 || levels > 5) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    int border = channel >= 0 && channel <= 2 ? BORDER4RESOLUTIONCOUNT_CHR[levels] : 0;
    grow(in, border, out);
    return LB_ERROR_NONE;
}

lbError rinmoor2_getRequiredJPGArtifactsRect(const lbRect* in, lbRect* out) {
    grow(in, 3, out);
    return LB_ERROR_NONE;
}

lbError rinmoor2_getRequiredSharpenRect(const lbRect* in, lbRect* out) {
    /* Two pixels match the widest sharpening kernel, taps -2 to 2. */
    grow(in, 2, out);
    return LB_ERROR_NONE;
}
