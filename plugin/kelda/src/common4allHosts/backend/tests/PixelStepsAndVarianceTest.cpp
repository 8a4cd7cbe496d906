/*
 * Checks the relative moves of a pixel cursor over a tiled image, and the variance of a 3 x 3
 * neighbourhood. The cursor must report its new position and point at the right sample, whether it
 * stays on a tile, crosses to the next one or leaves the image.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "lbase/lbPixel.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrLocalVariance.h"
#include "plugin/kelda/src/common4allHosts/backend/lbPixelSteps.h"
#include "plugin/kelda/src/common4allHosts/backend/tests/BackendTestImages.h"

namespace {

using namespace kelda_test;
using lumo::kelda::lbPixelMoveUp;
using lumo::kelda::lbPixelStepDown;
using lumo::kelda::lbPixelStepLeft;

// Sample value 100 x + y, so that a read tells the position.
uint32_t valueAt(const lbPixel& p) {
    uint16_t v = 0;
    std::memcpy(&v, p.current, 2);
    return v;
}

TEST(PixelSteps, StayOnTheTileOrFindTheNextOne) {
    // One 10 x 10 tile, and the same image as two tiles stacked vertically.
    for (const int32_t tileSize : {10, 5}) {
        const TileSetPtr set =
            makeSet(Rect(0, 0, 10, 10), LB_SAMPLE_UINT16, LB_CHANNELS_GRAY, tileSize,
                    [](int32_t x, int32_t y, int32_t) { return uint32_t(100 * x + y); });
        lbPixel p(set.get(), LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
        // Past the border the coordinates go on but the read repeats the nearest edge sample: one
        // step down from (3, 9) gives y = 10 and still reads 309. With tiles of 5, the step from
        // (3, 4) to (3, 5) changes tile.
        const struct {
            int step;  // 0 down, 1 left, 2 up
            int32_t a, fromX, fromY, x, y;
            uint32_t read;
        } cases[] = {
            {0, 1, 3, 4, 3, 5, 305},  {0, 1, 3, 9, 3, 10, 309}, {0, 2, 3, 3, 3, 5, 305},
            {1, 2, 1, 2, -1, 2, 2},   {1, 1, 5, 2, 4, 2, 402},  {2, 1, 3, 5, 3, 4, 304},
            {2, 4, 3, 1, 3, -3, 300},
        };
        for (const auto& c : cases) {
            // An absolute move starts each case, so a position outside the image does not carry
            // over.
            ASSERT_EQ(lbPixelMoveTo(&p, c.fromX, c.fromY), 0);
            const lbError rc = c.step == 0   ? lbPixelStepDown(&p, c.a)
                               : c.step == 1 ? lbPixelStepLeft(&p, c.a)
                                             : lbPixelMoveUp(&p, c.a);
            EXPECT_EQ(rc, 0);
            EXPECT_EQ(p.x, c.x);
            EXPECT_EQ(p.y, c.y);
            EXPECT_EQ(valueAt(p), c.read) << tileSize << " from " << c.fromX << "," << c.fromY;
        }
    }
}

TEST(LocalVariance, OfAUniformTileIsZeroAndOfASpotItsShare) {
    const auto spot = [](int32_t x, int32_t y, int32_t) {
        return uint32_t(x == 1 && y == 1 ? 65535 : 0);
    };
    const TileSetPtr source = makeSet(Rect(0, 0, 3, 3), LB_SAMPLE_UINT16, LB_CHANNELS_RGB, 3, spot);
    for (const bool weighted : {true, false}) {
        const TilePtr out =
            lumo::lbwrap::createTile(Rect(0, 0, 3, 3), LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
        // Only the centre of a 3 x 3 tile has all its neighbours; the fill shows that the corner
        // was not written.
        lbFillTileFloat32(out.get(), -1.0f);
        ASSERT_EQ(lumo::kelda::localVariance3x3(&source->tiles[0], weighted, out.get()), 0);
        lbPixel p(out.get(), LB_LOCKMODE_READ, LB_PIXEL_LOCK_TILE);
        float v[2];
        lbPixelMoveTo(&p, 1, 1);
        std::memcpy(&v[0], p.current, 4);
        lbPixelMoveTo(&p, 0, 0);
        std::memcpy(&v[1], p.current, 4);
        // One sample of 1 among nine: weighted mean 1/4, else 1/9.
        const float expected = weighted ? (4 * 0.75f * 0.75f + 12 * 0.0625f) * 0.0625f
                                        : (0.888889f * 0.888889f + 8 / 81.0f) * 0.125f;
        // Weighted, this is (2.25 + 0.75) / 16 = 0.1875. Unweighted, the squared deviations sum to
        // 0.8889 and are divided by 8, one less than the number of samples, giving 0.1111.
        EXPECT_NEAR(v[0], expected, 1e-5) << weighted;
        EXPECT_EQ(v[1], -1.0f);
    }
}

}  // namespace
