// Views: cut-outs, mirror images and channels share the source's memory.
#include <gtest/gtest.h>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbTileSet.h"
#include "classic/tile/tests/TestTiles.h"

namespace {

using namespace lbtest;

// Chosen by position, so a change in the order of allLayouts changes what the mirror test checks.
const Layout kBottomUp = allLayouts()[4];

void numberPixels(TestTile& tile) {
    const lbRect& r = tile.tile()->rect;
    const int n = static_cast<int>(tile.tile()->channelDetails >> 16);
    for (int y = r.y; y < r.y + r.height; ++y) {
        for (int x = r.x; x < r.x + r.width; ++x) {
            for (int k = 0; k < n; ++k) {
                tile.set<uint8_t>(x, y, k, static_cast<uint8_t>(100 * k + 10 * y + x));
            }
        }
    }
}

// Needed only for its address, to see that making a view leaves the release pointer of the view's
// record as it was.
void releaseNothing(void*) {}

TEST(TileView, CutoutStartsAtItsCornerAndIsClippedToTheSource) {
    TestTile source({0, 0, 30, 40}, 8, 0x30001, kPacked);
    source.tile()->flags = 11;
    lbTile view{};
    view.releaseMemory = releaseNothing;
    const lbRect inside{10, 20, 5, 5};
    ASSERT_EQ(lbGetTileCutout(source.tile(), &inside, &view), LB_ERROR_NONE);
    // A source row has 30 * 3 = 90 bytes, so the corner (10, 20) lies 20 rows and 10 pixels in, at
    // byte 1830.
    EXPECT_EQ(view.data, source.tile()->data + 20 * 90 + 10 * 3);
    EXPECT_EQ(view.flags, 3 | 16);
    EXPECT_EQ(view.releaseMemory, releaseNothing);
    EXPECT_EQ(view.rowStride, 90);
    EXPECT_EQ(view.rect.width, 5);

    // Columns -3 to 1 are asked for and only 0 and 1 exist. The width shrinks to 2, and the data
    // starts at the source's first pixel rather than before it.
    const lbRect left{-3, 0, 5, 5};
    ASSERT_EQ(lbGetTileCutout(source.tile(), &left, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.data, source.tile()->data);
    EXPECT_EQ(view.rect.x, 0);
    EXPECT_EQ(view.rect.width, 2);

    // A cut-out reaching beyond the source is cut back, so copies through it stay inside.
    const lbRect beyond{25, 35, 20, 20};
    ASSERT_EQ(lbGetTileCutout(source.tile(), &beyond, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.rect.x, 25);
    EXPECT_EQ(view.rect.y, 35);
    EXPECT_EQ(view.rect.width, 5);
    EXPECT_EQ(view.rect.height, 5);
    TestTile target({0, 0, 60, 60}, 8, 0x30001, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(&view, nullptr, 0, 0, target.tile()), LB_ERROR_NONE);
    EXPECT_EQ(target.get<uint8_t>(29, 39, 0), source.get<uint8_t>(29, 39, 0));
    // Column 30 is the first one past the source. Without the clipping the copy would have written
    // it.
    EXPECT_EQ(target.get<uint8_t>(30, 39, 0), 0);
}

TEST(TileView, HorizontalMirrorWalksRowsBackwardsAndMirrorsBack) {
    TestTile source({0, 0, 4, 2}, 8, 0x30001, kPacked);
    numberPixels(source);
    lbTile mirrored{}, again{};
    lbGetTileMirroredHorizontally(source.tile(), &mirrored);
    EXPECT_EQ(mirrored.pixelStride, -3);
    // The view starts at the last pixel of the row, 3 * 3 = 9 bytes in, and the negative stride
    // leads back from there.
    EXPECT_EQ(mirrored.data, source.tile()->data + 9);
    TestTile copy({0, 0, 4, 2}, 8, 0x30001, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(&mirrored, nullptr, 0, 0, copy.tile()), LB_ERROR_NONE);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(copy.get<uint8_t>(x, y, 2), source.get<uint8_t>(3 - x, y, 2));
        }
    }
    // A second mirroring moves 9 bytes back and turns the stride again, which gives the original
    // address.
    lbGetTileMirroredHorizontally(&mirrored, &again);
    EXPECT_EQ(again.pixelStride, 3);
    EXPECT_EQ(again.data, source.tile()->data);
}

TEST(TileView, VerticalMirrorOfBottomUpRowsIsTopDown) {
    TestTile source({2, 3, 5, 4}, 8, 0x10001, kBottomUp);
    lbTile mirrored{};
    lbGetTileMirroredVertically(source.tile(), &mirrored);
    EXPECT_EQ(mirrored.rowStride, 5);
    // Bottom-up rows start at the highest row address. Mirrored, the view starts at the beginning
    // of the memory and its stride becomes positive; the rectangle doesn't move.
    EXPECT_EQ(mirrored.data, source.memory().data());
    EXPECT_EQ(mirrored.rect.y, 3);
}

TEST(TileView, ChannelViewsAreOneChannelTiles) {
    TestTile source({0, 0, 3, 2}, 8, 0x30001, kPlanar);
    numberPixels(source);
    lbTile view{};
    ASSERT_EQ(lbGetTileChannel(source.tile(), 2, &view), LB_ERROR_NONE);
    EXPECT_EQ(view.data, source.tile()->data + 2 * source.tile()->channelStride);
    // With a single channel there is no step between channels, so the stride is 0, and the details
    // shrink to a count of 1 with role 0.
    EXPECT_EQ(view.channelStride, 0);
    EXPECT_EQ(view.channelDetails, 0x10000u);
    EXPECT_EQ(view.sampleType, 8u);
    TestTile plane({0, 0, 3, 2}, 8, 0x10000, kPacked, 0);
    ASSERT_EQ(lbCopyTile2Tile(&view, nullptr, 0, 0, plane.tile()), LB_ERROR_NONE);
    // 100 * 2 + 10 * 1 + 2, the number given to channel 2 at (2, 1).
    EXPECT_EQ(plane.get<uint8_t>(2, 1, 0), 212);
}

TEST(TileView, ChannelsTheSourceLacksAreRefused) {
    TestTile source({0, 0, 3, 2}, 8, 0x30001, kPacked);
    // One below the range, the first index past three channels, and one far beyond.
    for (int channel : {-1, 3, 100}) {
        lbTile view{};
        // A mark that shows whether a refused call wrote to the view.
        view.rowStride = 77;
        EXPECT_EQ(lbGetTileChannel(source.tile(), channel, &view), LB_ERROR_INVALID_CHANNEL_DETAILS)
            << channel;
        EXPECT_EQ(view.rowStride, 77);
        EXPECT_EQ(view.data, nullptr);
    }
}

}  // namespace
