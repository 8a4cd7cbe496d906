// Tile sets and images: lookup, mirrored sets, copies by kind and destruction.
#include <gtest/gtest.h>

#include <cstdlib>

#include "classic/tile/lbCopy.h"
#include "classic/tile/lbTileSet.h"
#include "classic/tile/tests/TestTiles.h"

namespace {

using namespace lbtest;

const Layout kPacked = allLayouts()[0];

// Sample type and channels are taken from the first tile, so fill that one in before calling. The
// set points at the caller's array, which must outlive it, and flag 16 marks the array as
// borrowed. Tiles are expected row by row.
lbTileSet gridOver(lbTile* tiles, const lbRect& rect, int columns, int rows) {
    return lbTileSet{rect, tiles[0].sampleType, tiles[0].channelDetails, 16, columns, rows, 0,
                     tiles};
}

TEST(TileSet, LookupByColumnAndRowEdges) {
    lbTile tiles[4] = {};
    const lbRect rects[] = {{0, 0, 40, 25}, {40, 0, 60, 25}, {0, 25, 40, 35}, {40, 25, 60, 35}};
    for (int i = 0; i < 4; ++i) {
        tiles[i].rect = rects[i];
    }
    lbTileSet set = gridOver(tiles, {0, 0, 100, 60}, 2, 2);
    int index = -1;
    // Edges are half open: x 40 already belongs to the second column, while y 24 is the last line
    // of the first row, so the index is 0 * 2 + 1 = 1.
    EXPECT_EQ(lbGetTileIndexAt(&set, 40, 24, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 1);
    // Column 0 of row 1 gives 1 * 2 + 0 = 2.
    EXPECT_EQ(lbGetTileIndexAt(&set, 39, 25, &index), LB_ERROR_NONE);
    EXPECT_EQ(index, 2);
    // Reset to a value no lookup returns, to show that failing calls leave the output as it was.
    index = -1;
    EXPECT_EQ(lbGetTileIndexAt(&set, 100, 0, &index), LB_ERROR_OUT_OF_RANGE);
    EXPECT_EQ(lbGetTileIndexAt(&set, -1, 0, &index), LB_ERROR_OUT_OF_RANGE);
    EXPECT_EQ(index, -1);

    tiles[1].rect.width = 50;  // the first row now ends at x 90
    // x 95 lies inside the set's rectangle but no tile of the first row reaches it. That is an
    // inconsistent set, reported differently from a point outside the rectangle.
    EXPECT_EQ(lbGetTileIndexAt(&set, 95, 5, &index), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(index, -1);

    lbTileSet empty = set;
    empty.rows = 0;
    EXPECT_EQ(lbGetTileIndexAt(&empty, 5, 5, &index), LB_ERROR_OUT_OF_RANGE);
}

TEST(TileSet, VerticalMirrorReflectsTheBands) {
    TestTile top({0, 0, 2, 40}, 8, 0x10001, kPacked);
    TestTile bottom({0, 40, 2, 20}, 8, 0x10001, kPacked);
    // Marks the last line of each band, in image coordinates, so that the two can be followed
    // through the mirroring.
    top.set<uint8_t>(0, 39, 0, 1);
    bottom.set<uint8_t>(0, 59, 0, 2);
    lbTile tiles[2] = {*top.tile(), *bottom.tile()};
    lbTileSet set = gridOver(tiles, {0, 0, 2, 60}, 1, 2);
    // Flags that are already set must survive when the mirrored set gains the 16.
    set.flags = 3;
    lbTileSet* mirrored = nullptr;
    lbCreateTileSetMirroredVertically(&set, &mirrored);
    ASSERT_NE(mirrored, nullptr);
    EXPECT_EQ(mirrored->flags, 3 | 16);
    EXPECT_EQ(mirrored->rect.height, 60);
    // The bands change places as well as being flipped: the 20 lines from the bottom now start at
    // 0, and the 40 lines from the top follow at 20.
    EXPECT_EQ(mirrored->tiles[0].rect.y, 0);
    EXPECT_EQ(mirrored->tiles[0].rect.height, 20);
    EXPECT_EQ(mirrored->tiles[1].rect.y, 20);
    EXPECT_EQ(mirrored->tiles[1].rect.height, 40);

    // Through the mirrored set the bottom row of the image comes first.
    TestTile image({0, 0, 2, 60}, 8, 0x10001, kPacked, 0);
    ASSERT_EQ(lbCopyTileSet2Tile(mirrored, nullptr, 0, 0, image.tile()), LB_ERROR_NONE);
    EXPECT_EQ(image.get<uint8_t>(0, 0, 0), 2);
    EXPECT_EQ(image.get<uint8_t>(0, 20, 0), 1);
    EXPECT_EQ(lbDestroyTileSet(mirrored), LB_ERROR_NONE);
    EXPECT_EQ(top.get<uint8_t>(0, 39, 0), 1);  // the borrowed memory is left alone
}

// Offers the same 6 x 3 area twice, as a set of two 3 x 3 tiles and as one tile, so that copies
// can run between both kinds of image.
class ImageCopy : public ::testing::Test {
protected:
    void SetUp() override {
        left.set<uint16_t>(1, 1, 0, 111);
        right.set<uint16_t>(4, 2, 2, 222);
        // Only the records are copied; they still point at the memory of left, right and whole.
        // Copies through the images can therefore be checked on those objects.
        tiles[0] = *left.tile();
        tiles[1] = *right.tile();
        setImage.kind = LB_IMAGE_TILE_SET;
        setImage.tileSet = gridOver(tiles, {0, 0, 6, 3}, 2, 1);
        tileImage.kind = LB_IMAGE_TILE;
        tileImage.tile = *whole.tile();
    }
    TestTile left{{0, 0, 3, 3}, 16, 0x30001, kPacked};
    TestTile right{{3, 0, 3, 3}, 16, 0x30001, kPacked};
    TestTile whole{{0, 0, 6, 3}, 16, 0x30001, kPacked, 0};
    lbTile tiles[2];
    lbImage setImage{};
    lbImage tileImage{};
};

TEST_F(ImageCopy, EveryPairOfKinds) {
    ASSERT_EQ(lbCopyImage2Image(&setImage, nullptr, 0, 0, &tileImage), LB_ERROR_NONE);
    EXPECT_EQ(whole.get<uint16_t>(1, 1, 0), 111);
    EXPECT_EQ(whole.get<uint16_t>(4, 2, 2), 222);

    // New values after the first copy make sure the way back isn't satisfied by samples that were
    // there before. x 2 falls into the left tile and x 5 into the right one.
    whole.set<uint16_t>(2, 0, 1, 7);
    whole.set<uint16_t>(5, 0, 1, 8);
    ASSERT_EQ(lbCopyImage2Image(&tileImage, nullptr, 0, 0, &setImage), LB_ERROR_NONE);
    EXPECT_EQ(left.get<uint16_t>(2, 0, 1), 7);
    EXPECT_EQ(right.get<uint16_t>(5, 0, 1), 8);

    TestTile shifted({10, 10, 6, 3}, 16, 0x30001, kPacked, 0);
    // The offset is added to the source's coordinates, so the sample from (4, 2) is found at (14,
    // 12).
    ASSERT_EQ(lbCopyImage2Tile(&setImage, nullptr, 10, 10, shifted.tile()), LB_ERROR_NONE);
    EXPECT_EQ(shifted.get<uint16_t>(14, 12, 2), 222);
    ASSERT_EQ(lbCopyImage2Tile(&tileImage, nullptr, 10, 10, shifted.tile()), LB_ERROR_NONE);
    EXPECT_EQ(shifted.get<uint16_t>(15, 10, 1), 8);

    // The copied record shares the tile array, so source and target are the same memory. Only the
    // result code is checked here.
    lbImage otherSet = setImage;
    ASSERT_EQ(lbCopyImage2Image(&setImage, nullptr, 0, 0, &otherSet), LB_ERROR_NONE);
}

TEST_F(ImageCopy, KindsThatAreRefused) {
    // Kind 3 is recognised but not supported, while 7 is no kind at all, and each has its own
    // error. The source is judged first: 3 to 7 reports the unsupported source and 7 to 3 the
    // invalid kind. As the target of a supported source, 3 gives an invalid parameter instead.
    lbImage kind3{}, kind7{};
    kind3.kind = 3;
    kind7.kind = 7;
    EXPECT_EQ(lbCopyImage2Image(&tileImage, nullptr, 0, 0, &kind3), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(lbCopyImage2Image(&setImage, nullptr, 0, 0, &kind3), LB_ERROR_INVALID_PARAMETER);
    EXPECT_EQ(lbCopyImage2Image(&kind3, nullptr, 0, 0, &tileImage), LB_ERROR_UNSUPPORTED_IMAGE);
    EXPECT_EQ(lbCopyImage2Image(&kind3, nullptr, 0, 0, &kind7), LB_ERROR_UNSUPPORTED_IMAGE);
    EXPECT_EQ(lbCopyImage2Image(&kind7, nullptr, 0, 0, &kind3), LB_ERROR_INVALID_IMAGE_KIND);
    EXPECT_EQ(lbCopyImage2Image(&tileImage, nullptr, 0, 0, &kind7), LB_ERROR_INVALID_IMAGE_KIND);
    EXPECT_EQ(lbCopyImage2Tile(&kind3, nullptr, 0, 0, whole.tile()), LB_ERROR_UNSUPPORTED_IMAGE);
    EXPECT_EQ(lbCopyImage2Tile(&kind7, nullptr, 0, 0, whole.tile()), LB_ERROR_INVALID_IMAGE_KIND);
}

TEST_F(ImageCopy, TheFirstFailingTileCopyEndsTheCopy) {
    TestTile grey4({0, 0, 6, 3}, 16, 0x40001, kPacked, 0);
    EXPECT_EQ(lbCopyTileSet2Tile(&setImage.tileSet, nullptr, 0, 0, grey4.tile()),
              LB_ERROR_INVALID_CHANNEL_DETAILS);
    // The first tile matches the source and the second doesn't, so the failure comes midway, after
    // one tile has been written.
    lbTile mixed[2] = {*left.tile(), *right.tile()};
    mixed[1].channelDetails = 0x40001;
    lbTileSet target = gridOver(mixed, {0, 0, 6, 3}, 2, 1);
    whole.set<uint16_t>(0, 0, 0, 5);
    EXPECT_EQ(lbCopyTile2TileSet(whole.tile(), nullptr, 0, 0, &target),
              LB_ERROR_INVALID_CHANNEL_DETAILS);
    EXPECT_EQ(left.get<uint16_t>(0, 0, 0), 5);  // tiles before the failure stay written
    EXPECT_EQ(lbCopyTileSet2TileSet(&setImage.tileSet, nullptr, 0, 0, &target),
              LB_ERROR_INVALID_CHANNEL_DETAILS);
}

// Global because a release function gets nothing but the data pointer. Tests set it to 0 before
// they count.
int g_releases = 0;
void countRelease(void* data) {
    ++g_releases;
    std::free(data);
}

// The 4 bytes match 2 x 2 pixels of one 8-bit channel. Strides stay zero, so the tile serves for
// ownership tests and not for pixel access. The block belongs to whoever holds the returned
// record; copies of it must not be destroyed twice.
lbTile ownedTile(void (*release)(void*)) {
    lbTile tile{};
    tile.rect = {0, 0, 2, 2};
    tile.sampleType = 8;
    tile.channelDetails = 0x10001;
    tile.flags = 11;
    tile.data = static_cast<unsigned char*>(std::malloc(4));
    tile.releaseMemory = release;
    return tile;
}

TEST(TileSetDestroy, OwnedTilesAreReleasedThroughTheirOwnCall) {
    g_releases = 0;
    // The set and its array come from the heap because destroying the set hands back both.
    lbTileSet* set = static_cast<lbTileSet*>(std::calloc(1, sizeof(lbTileSet)));
    set->columns = 3;
    set->rows = 1;
    set->tiles = static_cast<lbTile*>(std::calloc(3, sizeof(lbTile)));
    set->tiles[0] = ownedTile(countRelease);
    set->tiles[1] = ownedTile(nullptr);  // heap memory without a release call of its own
    unsigned char borrowed[4];
    set->tiles[2] = ownedTile(countRelease);
    // The block made by ownedTile is freed by hand before stack memory takes its place. Otherwise
    // it would leak, since the borrowed flag keeps the destroy call away from this tile's data.
    std::free(set->tiles[2].data);
    set->tiles[2].data = borrowed;
    set->tiles[2].flags = 3 | 16;
    EXPECT_EQ(lbDestroyTileSet(set), LB_ERROR_NONE);
    // Only the first tile is counted: the second has no release call and the third is borrowed.
    EXPECT_EQ(g_releases, 1);
    EXPECT_EQ(lbDestroyTileSet(nullptr), LB_ERROR_NONE);
}

TEST(ImageDestroy, ReleasesOwnedDataAndOnlyOwnedArrays) {
    g_releases = 0;
    lbImage* single = static_cast<lbImage*>(std::calloc(1, sizeof(lbImage)));
    single->kind = LB_IMAGE_TILE;
    single->tile = ownedTile(countRelease);
    EXPECT_EQ(lbDestroyImage(single), LB_ERROR_NONE);
    EXPECT_EQ(g_releases, 1);

    lbTile* array = static_cast<lbTile*>(std::calloc(2, sizeof(lbTile)));
    array[0] = ownedTile(countRelease);
    array[1] = ownedTile(countRelease);
    lbImage* grid = static_cast<lbImage*>(std::calloc(1, sizeof(lbImage)));
    grid->kind = LB_IMAGE_TILE_SET;
    // Flag 8 makes the set the owner of the heap array, so the array goes together with the two
    // tiles' data and the count rises from 1 to 3.
    grid->tileSet = lbTileSet{{0, 0, 4, 2}, 8, 0x10001, 8, 2, 1, 0, array};
    EXPECT_EQ(lbDestroyImage(grid), LB_ERROR_NONE);
    EXPECT_EQ(g_releases, 3);

    // Array and data are owned separately: the array is on the stack and borrowed through flag 16
    // on the set, yet its tile still owns a heap block.
    lbTile borrowedArray[1] = {ownedTile(countRelease)};
    lbImage* view = static_cast<lbImage*>(std::calloc(1, sizeof(lbImage)));
    view->kind = LB_IMAGE_TILE_SET;
    view->tileSet = lbTileSet{{0, 0, 2, 2}, 8, 0x10001, 16, 1, 1, 0, borrowedArray};
    EXPECT_EQ(lbDestroyImage(view), LB_ERROR_NONE);  // frees the data, not the array
    EXPECT_EQ(g_releases, 4);
    // The record outlives the image, so its pointer has to be cleared; a stale one could lead to a
    // second release.
    EXPECT_EQ(borrowedArray[0].data, nullptr);

    // An unsupported kind is refused before anything is freed, which is why a record on the stack
    // can be used here.
    lbImage kind3{};
    kind3.kind = 3;
    EXPECT_EQ(lbDestroyImage(&kind3), LB_ERROR_UNSUPPORTED_IMAGE);
    EXPECT_EQ(lbDestroyImage(nullptr), LB_ERROR_NONE);
}

TEST(Image, ImageOverATileBorrowsItsMemory) {
    lbTile tile = ownedTile(countRelease);
    g_releases = 0;
    lbImage* image = nullptr;
    ASSERT_EQ(lbCreateImage4Tile(&tile, &image), LB_ERROR_NONE);
    EXPECT_EQ(image->kind, LB_IMAGE_TILE);
    // The source's 11 is replaced while the release pointer is copied. The flags, not the pointer,
    // decide whether the memory is released.
    EXPECT_EQ(image->tile.flags, 3 | 16);
    EXPECT_EQ(image->tile.data, tile.data);
    EXPECT_EQ(image->tile.releaseMemory, countRelease);
    EXPECT_EQ(lbDestroyImage(image), LB_ERROR_NONE);
    EXPECT_EQ(g_releases, 0);
    std::free(tile.data);
}

TEST(TileSet, OneTileSetBorrowsTheTile) {
    lbTile tile{};
    tile.rect = {1, 2, 3, 4};
    tile.sampleType = 16;
    tile.channelDetails = 0x30002;
    tile.flags = 11;
    lbTileSet* set = nullptr;
    lbCreateTileSetFromTile(&tile, &set);
    ASSERT_NE(set, nullptr);
    // The set refers to the caller's own record instead of a copy, so the tile has to stay in
    // place as long as the set is used.
    EXPECT_EQ(set->tiles, &tile);
    EXPECT_EQ(set->flags, 3 | 16);
    EXPECT_EQ(set->columns * set->rows, 1);
    EXPECT_EQ(set->rect.height, 4);
    EXPECT_EQ(set->channelDetails, 0x30002u);
    // Just the set's record is given back, as its tile array is the local variable above.
    std::free(set);
}

TEST(Reset, ClearsRecordsButKeepsTheirReleaseCallAndReservedField) {
    lbTileSet set{{1, 1, 1, 1}, 8, 0x10001, 11, 1, 1, 99, nullptr};
    lbResetTileSet(&set);
    EXPECT_EQ(set.reserved, 99);
    EXPECT_EQ(set.columns, 0);
    EXPECT_EQ(set.rect.width, 0);

    lbImage image{};
    image.kind = LB_IMAGE_TILE;
    image.tile = ownedTile(countRelease);
    // Resetting clears the pointer without releasing the memory, so the address must be kept
    // beforehand for the test to free it.
    unsigned char* data = image.tile.data;
    lbResetImage(&image);
    EXPECT_EQ(image.kind, 0);
    EXPECT_EQ(image.tile.data, nullptr);
    EXPECT_EQ(image.tile.flags, 0);
    EXPECT_EQ(image.tile.releaseMemory, countRelease);
    std::free(data);
}

}  // namespace
