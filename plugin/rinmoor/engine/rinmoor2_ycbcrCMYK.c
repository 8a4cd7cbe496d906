/* CMYK host pixels to the YCbCr tile plus a black code per pixel, and back. The black
 * code keeps how the black ink relates to the coloured inks. */
#include "plugin/rinmoor/engine/rinmoor2_ycbcr.h"
#include "plugin/rinmoor/engine/rinmoor2_ycbcrHost.h"

/* Turns four inks into a colour by r = 1 - (c * (1 - k) + k), and likewise g and b, then into
   YCbCr. Three channels cannot hold four inks, so a float code per pixel records the split, and
   the way back solves for k with it. The code has three ranges that do not overlap: 1 and above
   for full black, 0 up to below 1 for a pixel with one coloured ink at zero, and negative for the
   rest. Both workers share the frame setup and must agree on these ranges. */
static const lbChannelDetails CMYK_LAYOUT[1] = {LB_CHANNELS_CMYK};

/* Sample types of every tile are tested before any channel details. */
static lbError initFrame(const lbImage* image, const lbTile* tile, const lbTile* black, int scale,
                         rinmoor2_HostFrame* f) {
    if (black->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
    /* The region comes from image and tile alone, so the caller must supply a black tile that
       covers their overlap. */
    lbError error = rinmoor2_hostFrameInit(image, tile, 0, CMYK_LAYOUT, 1, scale, f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    return black->channelDetails != LB_CHANNELS_1 ? LB_ERROR_INVALID_CHANNEL_COUNT : LB_ERROR_NONE;
}

/* A NaN fails both comparisons and comes out as 1. */
static float clamp01(float v) {
    return v < 0.0f ? 0.0f : (v < 1.0f ? v : 1.0f);
}

static float* plane(const lbTile* tile, int k, int x, int y) {
    return rinmoor2_floatAt(tile, k, x, y);
}

lbError rinmoor2_cmyk2ycbcr_worker(const lbImage* image, lbTile* tile, int scale, int inverted,
                                   lbTile* black) {
    rinmoor2_HostFrame f;
    lbError error = initFrame(image, tile, black, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    /* Inversion is ink = 1 - sample / full, written as a factor and an offset so that one formula
       serves both cases. At scale 32768 an inverted sample of 0 is full ink and 32768 is none. */
    const float alpha = inverted ? -1.0f : 1.0f;
    const float beta = inverted ? 1.0f : 0.0f;
    const float full = f.fullScale;
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            lbPixelMoveTo(&f.pixel, x, y);
            float c = alpha * rinmoor2_hostGet(&f, f.pixel.channel1Offset) / full + beta;
            float m = alpha * rinmoor2_hostGet(&f, f.pixel.channel2Offset) / full + beta;
            float ye = alpha * rinmoor2_hostGet(&f, f.pixel.channel3Offset) / full + beta;
            float k = alpha * rinmoor2_hostGet(&f, f.pixel.channel4Offset) / full + beta;
            float r = 1.0f - (c * (1.0f - k) + k);
            float g = 1.0f - (m * (1.0f - k) + k);
            float b = 1.0f - (ye * (1.0f - k) + k);
            *plane(tile, 0, x, y) = clamp01(0.299f * r + 0.587f * g + 0.114f * b);
            *plane(tile, 1, x, y) = clamp01(-0.16873589f * r - 0.33126411f * g + 0.5f * b + 0.5f);
            *plane(tile, 2, x, y) = clamp01(0.5f * r - 0.41868758f * g - 0.08131241f * b + 0.5f);
            float code;
            /* Under full black r, g and b are all 0 and the tile keeps nothing of the coloured
               inks, so they are packed as three bytes. The added 1 keeps the code at 1 or more
               even when they are zero. For c = 1, m = 0.5, ye = 0 the bytes are 255, 127, 0 and
               the code is 16744193; the largest, 16777216, is still exact in a float. */
            if (k >= 1.0f) {
                int tc = (int)(c * 255.0f), tm = (int)(m * 255.0f), ty = (int)(ye * 255.0f);
                code = (float)(tc * 65536 + tm * 256 + ty + 1);
            } else {
                float n = fminf(ye, fminf(m, c));
                /* With n above 0 the code equals -n / (n + k), which runs from -1 at k = 0 towards
                   0. With n = 0 that ratio would say nothing about k, or divide zero by zero, so k
                   itself is stored. */
                code = n > 0.0f ? k / (n + k) - 1.0f : k;
            }
            *plane(black, 0, x, y) = code;
        }
    }
    return LB_ERROR_NONE;
}

/* The inversion is its own inverse, so the factor and offset of the forward direction serve here
   too. An ink of 0.25 inverted at scale 32768 is stored as 24576; fractions are cut off, not
   rounded. */
static int store(float v, float alpha, float beta, float full) {
    return rinmoor2_truncClamp((alpha * v + beta) * full, full);
}

lbError rinmoor2_ycbcr2cmyk_worker(const lbTile* tile, const lbTile* black, int scale, int inverted,
                                   lbImage* image) {
    rinmoor2_HostFrame f;
    lbError error = initFrame(image, tile, black, scale, &f);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    const float alpha = inverted ? -1.0f : 1.0f;
    const float beta = inverted ? 1.0f : 0.0f;
    const float full = f.fullScale;
    for (int y = f.region.y; y < f.region.y + f.region.height; ++y) {
        for (int x = f.region.x; x < f.region.x + f.region.width; ++x) {
            float code = *plane(black, 0, x, y);
            float c, m, ye, k;
            /* Full black is handled apart because the formulas below would divide by 1 - k = 0.
               Subtracting 1 undoes the forward offset before the bytes are taken out. */
            if (code >= 1.0f) {
                int v = (int)code - 1;
                ye = (float)(v % 256) / 255.0f;
                m = (float)((v / 256) % 256) / 255.0f;
                c = (float)((v / 65536) % 256) / 255.0f;
                k = 1.0f;
            } else {
                float vy = *plane(tile, 0, x, y);
                float cb = *plane(tile, 1, x, y) - 0.5f;
                float cr = *plane(tile, 2, x, y) - 0.5f;
                /* These are the inks with black mixed in, for example ur = c * (1 - k) + k. */
                float ur = 1.0f - (vy + 1.402f * cr);
                float ug = 1.0f - (vy - 0.3441363f * cb - 0.7141363f * cr);
                float ub = 1.0f - (vy + 1.772f * cb);
                if (code >= 0.0f) {
                    k = code;
                } else {
                    /* With n0 = n + k - n * k and q = -(n + k) / n, k is the smaller root of k * k
                       + q * k - (q + 1) * n0 = 0. For four inks of 0.5 the code is -0.5 and n0 is
                       0.75, so q = -2, the radicand is 1 - 0.75 = 0.25 and k = 1 - 0.5 = 0.5. */
                    float q = 1.0f / code;
                    float n0 = fminf(ub, fminf(ug, ur));
                    float radicand = q * q / 4.0f + (q + 1.0f) * n0;
                    k = (float)((double)(-q / 2.0f) - sqrt((double)radicand));
                }
                /* Takes the black out of the mixed ink again: with ur = 0.75 and k = 0.5 this
                   gives c = 0.5. */
                c = (ur - k) / (1.0f - k);
                m = (ug - k) / (1.0f - k);
                ye = (ub - k) / (1.0f - k);
            }
            lbPixelMoveTo(&f.pixel, x, y);
            rinmoor2_hostSet(&f, f.pixel.channel1Offset, store(c, alpha, beta, full));
            rinmoor2_hostSet(&f, f.pixel.channel2Offset, store(m, alpha, beta, full));
            rinmoor2_hostSet(&f, f.pixel.channel3Offset, store(ye, alpha, beta, full));
            rinmoor2_hostSet(&f, f.pixel.channel4Offset, store(k, alpha, beta, full));
        }
    }
    return LB_ERROR_NONE;
}
