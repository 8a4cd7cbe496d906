/*
 * Checks the size arithmetic of ScaleFilter and then its pixels. scaleFilterScaling turns a source
 * size, a target size and factors into a result size and two scales. The later tests build filters
 * and look first at the sizes of their result images, then at the samples, with a single
 * whole-image lbResampleTile call as the reference.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/testing/Samples.h"
#include "filters/testing/TileSize.h"
#include "lbase/lbResample.h"
#include "plugin/kelda/src/common4allHosts/backend/LbObjects.h"
#include "plugin/kelda/src/common4allHosts/fgraph/ScaleFilter.h"

namespace {

using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toImage;
using lumo::imaging::PfR32F;
using lumo::kelda::ScaleFilter1f;
using lumo::math::Vec2i;

TEST(ScaleFilter, ResultSizesOfTheThreeForms) {
    struct Case {
        Vec2i source, target;
        float sx, sy;
        Vec2i size;
        float ex, ey;
    };
    // A target of (0, 0) means the factors decide, and sizes round to nearest: 101 * 0.5 = 50.5
    // gives 51. If one target side is zero, the other sets a common scale: 800 / 4000 = 0.2, so
    // the height is 600. With both sides given, each axis gets its own scale and the aspect ratio
    // may change, as in 100 / 300 and 100 / 200.
    const Case cases[] = {
        {{101, 51}, {0, 0}, 0.5f, 0.5f, {51, 26}, 0.5f, 0.5f},
        {{4000, 3000}, {800, 0}, 0, 0, {800, 600}, 0.2f, 0.2f},
        {{4000, 3000}, {0, 300}, 0, 0, {400, 300}, 0.1f, 0.1f},
        {{4000, 3000}, {640, 480}, 0, 0, {640, 480}, 0.16f, 0.16f},
        {{300, 200}, {100, 100}, 0, 0, {100, 100}, 1.0f / 3.0f, 0.5f},
    };
    for (const Case& c : cases) {
        const auto s = lumo::kelda::scaleFilterScaling(c.source, c.target, c.sx, c.sy);
        EXPECT_EQ(s.size, c.size);
        EXPECT_FLOAT_EQ(s.scaleX, c.ex);
        EXPECT_FLOAT_EQ(s.scaleY, c.ey);
    }
}

TEST(ScaleFilter, EachResultTakesItsOwnSourcesSize) {
    const auto filter =
        lumo::filtering::Filter::makeSharedFilter(new ScaleFilter1f(Vec2i(64, 64), 1, 0.5f, 0.5f));
    const Flat<PfR32F> small = lumo::filtering::kit::pattern<PfR32F>(101, 51);
    const Flat<PfR32F> large = lumo::filtering::kit::pattern<PfR32F>(300, 100);
    // The size is worked out per call from the source, so one filter can serve images of different
    // sizes.
    EXPECT_EQ(filter->writeLock()->createResultImage({toImage(small, 32)})->size(), Vec2i(51, 26));
    // A second source of another size gets its own half size, not the first one's.
    EXPECT_EQ(filter->writeLock()->createResultImage({toImage(large, 32)})->size(), Vec2i(150, 50));

    // Without factors, the second input supplies only the target size: the 101 x 51 image is
    // enlarged to 300 x 100.
    const auto target =
        lumo::filtering::Filter::makeSharedFilter(new ScaleFilter1f(Vec2i(64, 64), 1));
    EXPECT_EQ(
        target->writeLock()->createResultImage({toImage(small, 32), toImage(large, 32)})->size(),
        Vec2i(300, 100));
}

TEST(ScaleFilter, TilesMatchTheWholeImageResampledForEveryTiling) {
    const int w = 83, h = 61;
    const Flat<PfR32F> input = lumo::filtering::kit::pattern<PfR32F>(w, h);
    for (const float scale : {0.37f, 2.5f}) {
        for (const int32_t kernel : {1, 2}) {
            // The rounding has to agree with the filter's own: 83 x 61 becomes 31 x 23 at 0.37 and
            // 208 x 153 at 2.5. The two scales cover shrinking and enlarging.
            const Vec2i size(int(w * scale + 0.5f), int(h * scale + 0.5f));
            // The reference: the whole image resampled as one library tile.
            const auto src =
                lumo::lbwrap::createTile({0, 0, w, h}, LB_SAMPLE_FLOAT32, LB_CHANNELS_GRAY);
            const auto dst = lumo::lbwrap::createTile({0, 0, size.x, size.y}, LB_SAMPLE_FLOAT32,
                                                      LB_CHANNELS_GRAY);
            lbLockTile(src.get(), LB_LOCKMODE_WRITE);
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < w; ++x) {
                    *reinterpret_cast<float*>(src->data + lbPixelOffset(*src, x, y)) =
                        input.at(x, y, 0);
                }
            }
            lbUnlockTile(src.get());
            ASSERT_EQ(lbResampleTile(src.get(), kernel, dst.get(), scale, scale), LB_ERROR_NONE);
            // Samples are collected row by row from the locked reference tile, one per pixel as
            // the format has a single channel.
            std::vector<double> expected;
            lbLockTile(dst.get(), LB_LOCKMODE_READ);
            for (int y = 0; y < size.y; ++y) {
                for (int x = 0; x < size.x; ++x) {
                    expected.push_back(
                        *reinterpret_cast<const float*>(dst->data + lbPixelOffset(*dst, x, y)));
                }
            }
            lbUnlockTile(dst.get());
            // The lambda builds a new filter for each result tile size the helper asks for. The
            // input is cut into tiles of 16, so kernels reach across source tile borders, and each
            // tiling must match the reference within 1e-6.
            lumo::filtering::kit::expectResultMatches<PfR32F>(
                [&](const Vec2i& tile) {
                    return lumo::filtering::kit::withTileSize<ScaleFilter1f>(tile, tile, kernel,
                                                                             scale, scale);
                },
                {toImage(input, 16)}, size, expected, {1e-6});
        }
    }
}

}  // namespace
