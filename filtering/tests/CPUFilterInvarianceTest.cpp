/*
 * Renders a pattern image through two invert filters in a row and compares every byte with the
 * same inversion done in plain loops. makeChain() builds the filters and the output image, and the
 * tests vary tile sizes, pool size and caching or change a strength afterwards. The result must
 * depend on the strengths only.
 */
#include <gtest/gtest.h>

#include <vector>

#include "filtering/tests/TestFilters.h"

namespace lumo {
namespace filtering {
namespace {

using lumo::math::Vec2i;
using testing::InvertFilter;
using testing::PatternImage;

// Neither side is a multiple of the tile sizes used below, so the edge tiles are partial ones.
const Vec2i kImage(301, 199);

// Two inverts in a row, computed in plain loops over the whole image.
std::vector<uint8_t> reference(float first, float second) {
    std::vector<uint8_t> pixels(size_t(kImage.x) * kImage.y * 4);
    for (int y = 0; y < kImage.y; ++y) {
        for (int x = 0; x < kImage.x; ++x) {
            for (int c = 0; c < 4; ++c) {
                uint8_t v = testing::patternAt(x, y, c);
                // The fourth channel passes through both filters unchanged.
                if (c < 3) {
                    v = testing::invertSample(testing::invertSample(v, first), second);
                }
                // Rows follow each other without padding, four bytes per pixel: pixel (1, 1)
                // starts at (301 + 1) * 4 = 1208.
                pixels[(size_t(y) * kImage.x + x) * 4 + c] = v;
            }
        }
    }
    return pixels;
}

// Keeps both filters next to the output so that a test can change their parameters after the image
// was made.
struct Chain {
    SharedFilter first;
    SharedFilter second;
    ImagePtr output;
};

// inputTiles is the grid of the first filter's result, which the second one reads; the pattern
// image keeps its own 64x50 grid. Only the second filter gets a strength, so the tests' expected
// 1.0 for the first is its default.
Chain makeChain(const Vec2i& inputTiles, const Vec2i& outputTiles, bool secondCaches) {
    Chain chain;
    chain.first = InvertFilter::create(true);
    chain.second = InvertFilter::create(secondCaches);
    static_cast<InvertFilter*>(chain.first->unsafeGet())->tileSize = inputTiles;
    static_cast<InvertFilter*>(chain.second->unsafeGet())->tileSize = outputTiles;
    chain.second->writeLock()->setParameter(testing::S("strength"), 0.3f);
    const ImagePtr inverted =
        chain.first->unsafeGet()->createResultImage({PatternImage::create(kImage, Vec2i(64, 50))});
    chain.output = chain.second->unsafeGet()->createResultImage({inverted});
    return chain;
}

class CPUFilterInvarianceTest : public ::testing::Test {
protected:
    void TearDown() override { testing::usePool(0); }
};

// The pixels must not depend on how they were computed: tile sizes of both filters, the number
// of workers, a cold or a warm cache, a filter that keeps no tiles.
TEST_F(CPUFilterInvarianceTest, SamePixelsForEveryTilingAndThreadCount) {
    // One reference serves all 80 combinations: 5 pool sizes, 4 output grids, 2 input grids and
    // caching on or off.
    const std::vector<uint8_t> expected = reference(1.0f, 0.3f);
    const Vec2i tileSizes[] = {Vec2i(13, 11), Vec2i(64, 64), Vec2i(100, 37), Vec2i(256, 256)};
    for (int threads : {1, 2, 4, 8, 16}) {
        testing::usePool(threads);
        for (const Vec2i& outputTiles : tileSizes) {
            for (const Vec2i& inputTiles : {Vec2i(32, 32), Vec2i(77, 300)}) {
                for (bool caches : {true, false}) {
                    SCOPED_TRACE(::testing::Message()
                                 << threads << " threads, tiles " << outputTiles.x << "x"
                                 << outputTiles.y << " over " << inputTiles.x << "x" << inputTiles.y
                                 << (caches ? ", cached" : ", uncached"));
                    const Chain chain = makeChain(inputTiles, outputTiles, caches);
                    EXPECT_TRUE(testing::render(chain.output) == expected) << "cold";
                    // The same chain once more, now with whatever the first render left in the
                    // cache. Caching is switched for the second filter only; the first one always
                    // has it on.
                    EXPECT_TRUE(testing::render(chain.output) == expected) << "warm";
                }
            }
        }
    }
}

TEST_F(CPUFilterInvarianceTest, AChangedParameterRecomputesEveryTile) {
    testing::usePool(4);
    const Chain chain = makeChain(Vec2i(40, 40), Vec2i(64, 64), true);
    ASSERT_TRUE(testing::render(chain.output) == reference(1.0f, 0.3f));
    // The second filter itself is untouched here, so its cached tiles must be given up because its
    // input changed.
    chain.first->writeLock()->setParameter(testing::S("strength"), 0.6f);
    EXPECT_TRUE(testing::render(chain.output) == reference(0.6f, 0.3f));
    // Now only the second filter changes, and the first must still contribute its 0.6.
    chain.second->writeLock()->setParameter(testing::S("strength"), 0.0f);
    EXPECT_TRUE(testing::render(chain.output) == reference(0.6f, 0.0f));
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
