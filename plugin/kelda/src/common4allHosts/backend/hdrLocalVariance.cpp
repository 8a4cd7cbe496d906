/*
 * Computes a local variance by moving one pixel cursor over each 3 x 3 neighbourhood of the source
 * and another over the destination. The nine brightness values are collected first, then the mean
 * is formed, then the squared deviations from it. A failing lock or cursor move ends the work
 * through the check calls, so the destination may be partly written.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrLocalVariance.h"

#include <cstring>

#include "lbase/lbPixel.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/backend/lbPixelSteps.h"

namespace lumo::kelda {

lbError localVariance3x3(lbTile* source, bool weighted, lbTile* destination) {
    return lbwrap::runGuarded([&] {
        lbPixel src(source, LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
        lbPixel dst(destination, LB_LOCKMODE_WRITE, LB_PIXEL_LOCK_TILE);
        lbwrap::check(src.error);
        lbwrap::check(dst.error);
        const lbRect r = source->rect;
        const float weights[9] = {1, 2, 1, 2, 4, 2, 1, 2, 1};
        // A source narrower or lower than three pixels has no inner pixel, so nothing is written.
        for (int32_t y = r.y + 1; y < r.y + r.height - 1; ++y) {
            for (int32_t x = r.x + 1; x < r.x + r.width - 1; ++x) {
                float g[9];
                lbwrap::check(lbPixelMoveTo(&src, x - 1, y + 1));
                for (int32_t row = 0; row < 3; ++row) {
                    for (int32_t col = 0; col < 3; ++col) {
                        lbwrap::check(lbPixelMoveTo(&src, x - 1 + col, src.y));
                        uint16_t c[3];
                        for (int k = 0; k < 3; ++k) {
                            std::memcpy(&c[k], src.current + src.channelOffset[k], 2);
                        }
                        // The cursor starts on row y + 1, so row 0 fills g[6] to g[8] and the last
                        // row fills g[0] to g[2].
                        g[(2 - row) * 3 + col] =
                            float(int32_t(c[0]) + c[1] + c[2]) / 3.0f / 65535.0f;
                    }
                    lbwrap::check(lbPixelMoveUp(&src, 1));
                }
                float mean = 0.0f, sum = 0.0f;
                for (int i = 0; i < 9; ++i) {
                    mean += weighted ? weights[i] * g[i] : g[i];
                }
                mean = weighted ? mean * 0.0625f : mean / 9.0f;
                for (int i = 0; i < 9; ++i) {
                    const float d = g[i] - mean;
                    sum += (weighted ? weights[i] : 1.0f) * d * d;
                }
                // The weights add up to 16, hence 1/16; the plain form divides by 9 - 1. With a
                // centre of 0.9 and eight zeros the plain mean is 0.1, the sum 0.64 + 8 * 0.01 =
                // 0.72 and the result 0.09.
                const float result = weighted ? sum * 0.0625f : sum * 0.125f;
                lbwrap::check(lbPixelMoveTo(&dst, x, y));
                std::memcpy(dst.current + dst.channelOffset[0], &result, sizeof(float));
            }
        }
    });
}

}  // namespace lumo::kelda
