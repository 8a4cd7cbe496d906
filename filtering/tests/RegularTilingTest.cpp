/*
 * Checks that the regular tiling, put in place of the generic filter's own, plans one sub-tile for
 * each output tile and still yields the right pixels. A box filter is first rendered and compared
 * with the whole-image average. The tiling is then built once more by hand, and its entries are
 * inspected for position, size and source regions.
 */
#include <gtest/gtest.h>

#include "filtering/RegularTiling.h"
#include "filtering/tests/NeighbourhoodTestFilters.h"

namespace lumo {
namespace filtering {
namespace {

using kindtests::BoxRun;
using kindtests::BoxSetup;
using kindtests::Rgb16Image;
using lumo::math::Recti;
using lumo::math::Vec2i;

// The generic kind with the regular tiling in place of its own.
class RegularKind : public GenericTiledFilter {
public:
    using ImageSource = RegularTiling<GenericTiledFilter::ImageSource>;
    using GenericTiledFilter::GenericTiledFilter;
};

TEST(RegularTiling, OneSubTilePerOwnTileReadingItsSourceRectFromEverySource) {
    const Vec2i size(71, 53);
    const Rgb16Image input = kindtests::patternImage(size);
    // Radius 0 makes the source region equal to the tile and the average a plain copy; radius 2
    // makes regions overlap and reach past the image.
    for (const int radius : {0, 2}) {
        for (const int threads : {1, 4}) {
            kindtests::usePool(threads);
            // Input grids unlike the output's, and two sources on offset grids.
            for (const std::vector<Vec2i>& inputTiles :
                 {std::vector<Vec2i>{Vec2i(16, 16)}, {Vec2i(29, 7), Vec2i(64, 64)}}) {
                SCOPED_TRACE(::testing::Message()
                             << "radius " << radius << ", " << threads << " threads, "
                             << inputTiles.size() << " sources");
                BoxSetup setup;
                // Cuts 71 x 53 into columns of 32, 32 and 7 pixels and rows of 20, 20 and 13,
                // hence the 3 x 3 grid expected below.
                setup.tileSize = Vec2i(32, 20);
                BoxRun<RegularKind> run(size, inputTiles, setup, radius);
                EXPECT_EQ(kindtests::firstDifference(kindtests::render(run.source()),
                                                     kindtests::boxAverage(input, radius)),
                          "");
                // Has to run before tiles() is read, as it rebuilds the grid that is inspected.
                EXPECT_EQ(run.source().tile(), 0);
                const auto& tiles = run.source().tiles();
                ASSERT_EQ(tiles.columns(), 3u);
                ASSERT_EQ(tiles.rows(), 3u);
                for (uint64_t r = 0; r < tiles.rows(); ++r) {
                    for (uint64_t c = 0; c < tiles.columns(); ++c) {
                        const auto& entry = tiles(c, r);
                        ASSERT_EQ(entry.subTiles.size(), 1u);
                        const auto& item = entry.subTiles[0].info;
                        EXPECT_EQ(item.tileOrigin, Vec2i(int(c) * 32, int(r) * 20));
                        // The destination is relative to its own tile, so it starts at (0, 0); the
                        // bottom right one is only 7 x 13.
                        EXPECT_EQ(item.dstRect, Recti(entry.rect.size()));
                        ASSERT_EQ(item.sources.size(), inputTiles.size());
                        for (const auto& source : item.sources) {
                            EXPECT_TRUE(source.used);
                            // The region stays unclipped: the first tile at radius 2 reads (-2,
                            // -2)-(34, 22).
                            EXPECT_EQ(source.tile, entry.rect.extendedBy(radius));
                        }
                    }
                }
            }
        }
    }
    kindtests::usePool(0);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
