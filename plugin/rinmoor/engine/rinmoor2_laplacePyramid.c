/* The Laplace-pyramid denoiser. */
#include "plugin/rinmoor/engine/rinmoor2_laplacePyramid.h"

#include <math.h>

#include "classic/tile/lbCopy.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* Splits the luminance into three detail bands and a residual, shrinks the bands towards zero and
   adds everything up again. This function bends a strength setting so that higher values rise
   faster; the denoiser scales the result into one threshold per band.
   rinmoor2_differentiatePyramid is called three times with spacings 1, 2 and 4, each call leaving
   detail in its own tile and passing its blur to the next. Chroma is not filtered: it is copied
   from the input, or set to neutral 0.5 when a single band or the residual is shown. */
int rinmoor2_remapPyramidStrength(int32_t v) {
    if (v < 34) {
        return v;
    }
    /* The slope is 1 below 34, then 2, then 4 once u reaches 91: 33 stays 33, 34 gives 35, 61
       gives 89, 62 gives 92 and 100 gives 244. */
    int u = 2 * v - 33;
    return u >= 91 ? 2 * u - 90 : u;
}

/* Values smaller than t vanish and the others move towards zero by t, so there is no jump at the
   threshold: -0.5 with t 0.2 becomes -0.3. */
static float soft(float v, float t) {
    if (t > fabsf(v)) {
        return 0.0f;
    }
    return v > 0.0f ? v - t : v + t;
}

/* The horizontal box blur of channel 0 into channel 1 over rows `top` to `bottom`. */
static void horizontalPass(int a, lbTile* band, int left, int right, int top, int bottom) {
    for (int y = top; y <= bottom; ++y) {
        float sum = 0.0f;
        for (int x = left; x <= right; ++x) {
            const float* c = rinmoor2_floatAt(band, 0, x, y);
            if (a == 1) {
                /* At spacing 1 a running sum drops the sample leaving the window and adds the one
                   entering it. It restarts on each row, so the pixels must be visited from left to
                   right. */
                sum = x == left ? (*rinmoor2_floatAt(band, 0, x - 1, y) + *c) +
                                      *rinmoor2_floatAt(band, 0, x + 1, y)
                                : sum - *rinmoor2_floatAt(band, 0, x - 2, y) +
                                      *rinmoor2_floatAt(band, 0, x + 1, y);
                *rinmoor2_floatAt(band, 1, x, y) = sum / 3.0f;
            } else {
                *rinmoor2_floatAt(band, 1, x, y) = (*rinmoor2_floatAt(band, 0, x - a, y) + *c +
                                                    *rinmoor2_floatAt(band, 0, x + a, y)) /
                                                   3.0f;
            }
        }
    }
}

void rinmoor2_differentiatePyramid(int a, lbTile* band, lbTile* lowPass) {
    const int x0 = band->rect.x, y0 = band->rect.y;
    const int left = x0 + 2, right = x0 + band->rect.width - 3;
    const int top = y0 + 2, bottom = y0 + band->rect.height - 3;
    /* A tile with fewer than five columns or rows has no inner region; both tiles are then left
       untouched. */
    if (left > right || top > bottom) {
        return;
    }
    /* The vertical pass reads `a` rows above and below the region: the horizontal pass
     * fills those rows too (clamped into the tile), so no stale channel is read. */
    int hTop = top - a < y0 ? y0 : top - a;
    int hBottom = bottom + a > y0 + band->rect.height - 1 ? y0 + band->rect.height - 1 : bottom + a;
    horizontalPass(a, band, left, right, hTop, hBottom);
    for (int x = left; x <= right; ++x) {
        float sum = 0.0f;
        for (int y = top; y <= bottom; ++y) {
            float blurred;
            if (a == 1) {
                /* The same running sum, now down a column of the horizontally blurred channel 1. */
                sum = y == top ? (*rinmoor2_floatAt(band, 1, x, y - 1) +
                                  *rinmoor2_floatAt(band, 1, x, y)) +
                                     *rinmoor2_floatAt(band, 1, x, y + 1)
                               : sum - *rinmoor2_floatAt(band, 1, x, y - 2) +
                                     *rinmoor2_floatAt(band, 1, x, y + 1);
                blurred = sum / 3.0f;
            } else {
                blurred = (*rinmoor2_floatAt(band, 1, x, y - a) + *rinmoor2_floatAt(band, 1, x, y) +
                           *rinmoor2_floatAt(band, 1, x, y + a)) /
                          3.0f;
            }
            /* Overwriting channel 0 here is harmless to later pixels, because this pass reads its
               neighbours only from channel 1. */
            float* c0 = rinmoor2_floatAt(band, 0, x, y);
            *c0 = *c0 - blurred + 0.5f;
            *rinmoor2_floatAt(lowPass, 0, x, y) = blurred;
        }
    }
}

lbError rinmoor2_laplacePyramidDenoise4(int32_t first, int32_t second, int32_t third, int32_t mode,
                                        float switchValue, const lbTile* input, const lbRect* rect,
                                        lbTile* output) {
    /* Above 1.0 the input passes through unfiltered. */
    if (switchValue > 1.0f) {
        return lbCopyTile2Tile(input, rect, 0, 0, output);
    }
    const float t1 = (float)(50 * rinmoor2_remapPyramidStrength(first));
    const float t2 = (float)(30 * rinmoor2_remapPyramidStrength(second));
    const float t3 = (float)(20 * rinmoor2_remapPyramidStrength(third));
    lbTile* copies[4] = {NULL, NULL, NULL, NULL};
    for (int i = 0; i < 4; ++i) {
        lbError error = lbCreateTileCopy(input, NULL, LB_SAMPLE_FLOAT32, LB_CHANNELS_3,
                                         LB_BITMAP_PLANAR, &copies[i]);
        if (error != LB_ERROR_NONE) {
            /* On failure the copies already made are released before returning. */
            for (int j = 0; j < i; ++j) {
                lbDestroyTile(copies[j]);
            }
            return error;
        }
    }
    /* The order matters: each call overwrites the luminance of the next lower copy with its blur,
       which the next call then splits. Afterwards copies 3, 2 and 1 hold the details from fine to
       coarse and copy 0 the residual. */
    rinmoor2_differentiatePyramid(1, copies[3], copies[2]);
    rinmoor2_differentiatePyramid(2, copies[2], copies[1]);
    rinmoor2_differentiatePyramid(4, copies[1], copies[0]);
    for (int y = rect->y; y < rect->y + rect->height - 1; ++y) {
        for (int x = rect->x; x < rect->x + rect->width - 1; ++x) {
            const float residual = *rinmoor2_floatAt(copies[0], 0, x, y);
            /* The details are stored around 0.5, so that offset is removed before thresholding. */
            const float d[3] = {soft(*rinmoor2_floatAt(copies[3], 0, x, y) - 0.5f, t1),
                                soft(*rinmoor2_floatAt(copies[2], 0, x, y) - 0.5f, t2),
                                soft(*rinmoor2_floatAt(copies[1], 0, x, y) - 0.5f, t3)};
            float luminance, cb = 0.5f, cr = 0.5f;
            if (mode <= 0) {
                /* The differences cancel out: with all thresholds at zero, the sum gives back the
                   original luminance of the inner region, apart from rounding. */
                luminance = ((residual + d[0]) + d[1]) + d[2];
                cb = *rinmoor2_floatAt(input, 1, x, y);
                cr = *rinmoor2_floatAt(input, 2, x, y);
            } else if (mode <= 3) {
                /* Shows one band at double contrast around mid grey: a detail of 0.1 appears as
                   0.7. */
                luminance = 2.0f * d[mode - 1] + 0.5f;
            } else {
                luminance = residual;
            }
            *rinmoor2_floatAt(output, 0, x, y) = luminance;
            *rinmoor2_floatAt(output, 1, x, y) = cb;
            *rinmoor2_floatAt(output, 2, x, y) = cr;
        }
    }
    lbError result = LB_ERROR_NONE;
    for (int i = 0; i < 4; ++i) {
        result = lbDestroyTile(copies[i]);
    }
    return result;
}
