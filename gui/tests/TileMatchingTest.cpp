/*
 * Checks which stored image tile is chosen to draw a rectangle when a layer exists in several
 * sizes and versions. A Layer builds square images whose tiles are filled with a known value, a
 * strategy searches them through weak pointers, and the value read back from the chosen tile tells
 * which image won. The rectangle is given in coordinates of the requested size, so it is scaled to
 * an image's own pixels before a tile is looked up.
 */
#include <gtest/gtest.h>

#include "gui/TileMatching.h"
#include "gui/testing/StoredTileSource.h"

namespace tile_matching_test {

using lumo::gui::TileDrawInfo;
using lumo::gui::TileMatchingStrategy;
using lumo::gui::testing::StoredTileSource;
using lumo::math::GuiRect;
using lumo::math::GuiVec2;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using Size = lumo::math::GenVec<double, 2>;

// The three vectors run in parallel. The strategies get only the weak pointers, so the images held
// here must outlive each search.
struct Layer {
    std::vector<SharedPtr<StoredTileSource>> sources;
    std::vector<SharedPtr<lumo::imaging::Image>> images;
    TileMatchingStrategy::Images weak;

    // An image of `side` pixels in 64-pixel tiles, every tile stored with `value`.
    StoredTileSource& add(int side, uint8_t value) {
        auto source = StoredTileSource::create(Vec2i(side, side), 64);
        const Vec2i count = source->tileLayout().tileCount;
        for (int c = 0; c < count.x; ++c) {
            for (int r = 0; r < count.y; ++r) {
                source->store(c, r, value);
            }
        }
        sources.push_back(source);
        images.push_back(lumo::imaging::Image::create(source));
        weak.push_back(lumo::util::WeakSharedPtr<lumo::imaging::Image>(images.back()));
        // The reference is to the shared source itself, not to a vector slot, so it stays valid
        // when further images are added.
        return *source;
    }
};

uint8_t valueOf(const TileDrawInfo& info) {
    return info.tile->getDataRGBA8()->pixel(0, 0)[0];
}

// Scaled to an image of 200 for a request of 100 this is (20, 20) to (60, 60), which still lies
// inside the first 64-pixel tile.
const GuiRect kRect(GuiVec2(10, 10), GuiVec2(30, 30));

TEST(TileMatchingTest, TheBestSizedImageWinsAndGoodImagesBeatCloserSmallerOnes) {
    // Up to twice the requested size counts as good: 200 beats 90 for a request of 100 although 90
    // is nearer. At 201 neither candidate is good, and the nearer one wins.
    const struct {
        const char* name;
        std::vector<int> sides;
        double requested;
        int winner;  // index into sides, -1 for none
    } cases[] = {
        {"no image", {}, 100, -1},
        {"exact size", {400, 100, 150}, 100, 1},
        {"a little smaller still counts as exact", {150, 100}, 100.4, 1},
        {"twice the size is good", {90, 200}, 100, 1},
        {"one pixel more than twice is not", {201, 300}, 100, 0},
        {"equal distances: the first image", {120, 120}, 100, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Layer layer;
        for (size_t i = 0; i < c.sides.size(); ++i) {
            // The value encodes the index, so image 1 is recognised by a 10 + 1 in its tiles.
            layer.add(c.sides[i], uint8_t(10 + i));
        }
        TileDrawInfo info;
        // Set beforehand so that the case without images proves the search clears it.
        info.found = true;
        lumo::gui::DefaultMatchingStrategy().findBestTile(layer.weak, kRect,
                                                          Size(c.requested, c.requested), info);
        ASSERT_EQ(info.found, c.winner >= 0);
        if (info.found) {
            EXPECT_EQ(valueOf(info), 10 + c.winner);
        }
    }
}

TEST(TileMatchingTest, TheRecordNamesTheDrawnPartsOfTheTile) {
    Layer layer;
    layer.add(200, 1);
    TileDrawInfo info;
    // In an image twice the requested size, (50, 70, 80, 90) is (100, 140, 160, 180): it lies in
    // the tile of column 1, row 2 from (64, 128) on, clipped at the image's 200 pixels.
    lumo::gui::DefaultMatchingStrategy().findBestTile(
        layer.weak, GuiRect(GuiVec2(50, 70), GuiVec2(80, 90)), Size(100, 100), info);
    ASSERT_TRUE(info.found);
    EXPECT_EQ(info.position, Vec2i(1, 2));
    EXPECT_EQ(info.tileOrigin, Vec2i(64, 128));
    // The source rectangle is relative to the tile: 100 - 64 = 36 and 140 - 128 = 12 at the start,
    // 128 - 64 = 64 at the tile's right edge and 180 - 128 = 52 at the bottom.
    EXPECT_EQ(info.sourceRectExact, GuiRect(GuiVec2(36, 12), GuiVec2(64, 52)));
    EXPECT_EQ(info.sourceRect, lumo::math::Recti(Vec2i(36, 12), Vec2i(64, 52)));
    // The right side stops at 64, which is the tile edge 128 halved; the rest up to 80 belongs to
    // the next column.
    EXPECT_EQ(info.destinationRect, GuiRect(GuiVec2(50, 70), GuiVec2(64, 90)));

    // Touching a tile only along its edge is no coverage: the tile left of x = 64 is not taken.
    lumo::gui::DefaultMatchingStrategy().findBestTile(
        layer.weak, GuiRect(GuiVec2(32, 0), GuiVec2(40, 10)), Size(100, 100), info);
    EXPECT_EQ(info.position, Vec2i(1, 0));
}

TEST(TileMatchingTest, VersionStrategiesRankOldTiles) {
    Layer layer;
    StoredTileSource& exact = layer.add(100, 1);
    layer.add(200, 2);
    exact.invalidate();  // the exact image's tiles are now one version old
    // Gives the value of the chosen tile, or -1 when the strategy found none.
    auto best = [&](const TileMatchingStrategy& strategy) {
        TileDrawInfo info;
        strategy.findBestTile(layer.weak, kRect, Size(100, 100), info);
        return info.found ? int(valueOf(info)) : -1;
    };
    // The default strategy goes by size alone and keeps the outdated exact image; the other two
    // prefer the current tile of the larger one.
    EXPECT_EQ(best(lumo::gui::DefaultMatchingStrategy()), 1);
    EXPECT_EQ(best(lumo::gui::VersionMatchingStrategy()), 2);
    EXPECT_EQ(best(lumo::gui::ClosestVersionMatchingStrategy()), 2);

    // This is the one tile of the larger image that the rectangle needs, so just the outdated tile
    // is left to choose.
    layer.sources[1]->drop(0, 0);
    EXPECT_EQ(best(lumo::gui::VersionMatchingStrategy()), -1) << "never an old tile";
    EXPECT_EQ(best(lumo::gui::ClosestVersionMatchingStrategy()), 1) << "the nearest there is";

    // A tile newer than its source is very far.
    exact.store(0, 0, 3, int64_t(exact.version() + 1));
    layer.sources[1]->store(0, 0, 4, 0);
    EXPECT_EQ(best(lumo::gui::ClosestVersionMatchingStrategy()), 4);
}

}  // namespace tile_matching_test
