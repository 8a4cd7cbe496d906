/* Pseudo-random dithering from the engine's random table, and error diffusion. */
#include "plugin/rinmoor/engine/rinmoor2_engine.h"
#include "plugin/rinmoor/engine/rinmoor2_statistics.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"

/* One routine copies samples while adding noise from a shared table; the other compares an exact
   tile with its stored counterpart and pushes each difference onto stored neighbours not yet
   visited. Both walk the overlap of their two tiles row by row, left to right. The noise index is
   worked out from the coordinates, not kept between calls, so repeating a call repeats its noise. */
lbError rinmoor2_dither(const lbTile* source, lbTile* destination) {
    int channels = lbGetChannelCount(source->channelDetails);
    if (channels != lbGetChannelCount(destination->channelDetails)) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (channels != 1 && channels != 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    const float* random = rinmoor2_lookup_getRandomTable();
    lbRect region;
    lbIntersect2(&source->rect, &destination->rect, &region);
    for (int y = region.y; y < region.y + region.height; ++y) {
        /* With three channels h advances three steps per pixel, matching the 3 * region.x here, so
           a pixel gets the same table entry wherever the region starts, as long as the 32-bit sum
           does not wrap. */
        uint32_t h = (uint32_t)y * (uint32_t)y * 214013u + 3u * (uint32_t)region.x;
        for (int x = region.x; x < region.x + region.width; ++x) {
            for (int k = 0; k < channels; ++k) {
                /* Keeps h in 0 to 19998, inside the 20000 table entries. */
                h = (h + 1u) % 19999u;
                *rinmoor2_floatAt(destination, k, x, y) =
                    *rinmoor2_floatAt(source, k, x, y) + random[h];
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_ditherFloydSteinberg(const lbTile* exact, lbTile* stored) {
    lbRect region;
    lbIntersect2(&exact->rect, &stored->rect, &region);
    for (int y = region.y; y < region.y + region.height - 1; ++y) {
        for (int x = region.x; x < region.x + region.width - 2; ++x) {
            for (int k = 0; k < 3; ++k) {
                /* The stored sample already holds the shares of earlier pixels. The weights sum to
                   1: an e of 0.16 gives 0.07 right, 0.03 lower left, 0.05 below and 0.01 lower
                   right. */
                float e = *rinmoor2_floatAt(exact, k, x, y) - *rinmoor2_floatAt(stored, k, x, y);
                float* right = rinmoor2_floatAt(stored, k, x + 1, y);
                float* lowerLeft = rinmoor2_floatAt(stored, k, x - 1, y + 1);
                float* below = rinmoor2_floatAt(stored, k, x, y + 1);
                float* lowerRight = rinmoor2_floatAt(stored, k, x + 1, y + 1);
                float r = *right, ll = *lowerLeft, b = *below, lr = *lowerRight;
                *right = r + e * 0.4375f;
                *lowerLeft = ll + e * 0.1875f;
                *below = b + e * 0.3125f;
                *lowerRight = lr + e * 0.0625f;
            }
        }
    }
    return LB_ERROR_NONE;
}
