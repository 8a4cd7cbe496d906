/*
 * Checks the pixel iterators that read a grid of input tiles as one image and write pixels into an
 * output tile. Input grids are filled from a sample formula, so the expected value at a position
 * can be computed without a second image. An iterator covers an area and counts positions from
 * that area's corner, which the tests use to reach across tile seams and past the image border.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

#include "filtering/CPUFilterUtilities.h"
#include "imaging/ImagingException.h"
#include "imaging/RawImageStorage.h"

namespace lumo {
namespace filtering {
namespace {

using imaging::ImageTile;
using lumo::math::Recti;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;

// Sample c of pixel (x, y) of the test image.
uint16_t sample(int x, int y, int c) {
    // Within one channel, pixels of an image less than 100 wide all differ. Pixel (4, 2), channel
    // 2, gives 4 + 200 + 14 = 218.
    return static_cast<uint16_t>(x + 100 * y + 7 * c);
}

// Reflects at the image edge and repeats the edge pixel: with an extent of 11, -1 gives 0, -3
// gives 2 and 11 gives 10. The loop handles values more than one extent outside; `extent` must be
// positive or it never ends.
int mirror(int v, int extent) {
    while (v < 0 || v >= extent) {
        v = v < 0 ? -v - 1 : 2 * extent - v - 1;
    }
    return v;
}

// An RGB16 image of `size` in tiles of `tile` pixels; the last column and row are narrower.
InputTileGrid makeGrid(const Vec2i& size, int tile) {
    // Rounds up, so 11 x 7 in tiles of 4 becomes 3 x 2 tiles, the last of them 3 x 3 pixels.
    InputTileGrid grid((size.x + tile - 1) / tile, (size.y + tile - 1) / tile);
    for (uint64_t c = 0; c < grid.columns(); ++c) {
        for (uint64_t r = 0; r < grid.rows(); ++r) {
            const Vec2i origin(static_cast<int>(c) * tile, static_cast<int>(r) * tile);
            const Vec2i extent(std::min(tile, size.x - origin.x),
                               std::min(tile, size.y - origin.y));
            auto data = imaging::ImageData<uint16_t, 3>::create(extent.x, extent.y);
            for (int y = 0; y < extent.y; ++y) {
                for (int x = 0; x < extent.x; ++x) {
                    for (int ch = 0; ch < 3; ++ch) {
                        // Uses image coordinates instead of tile coordinates, so a reader that
                        // picks the wrong tile gets a wrong value.
                        data->pixel(x, y)[ch] = sample(origin.x + x, origin.y + y, ch);
                    }
                }
            }
            auto t = ImageTile::create(extent, imaging::PfRGB16, imaging::DrawParameters());
            t->setDataRGB16(data);
            grid(c, r) = t;
        }
    }
    return grid;
}

TEST(CPUFilterUtilities, InputIteratorReadsTheGridAsOneMirroredImage) {
    const Vec2i size(11, 7);
    const InputTileGrid grid = makeGrid(size, 4);
    const Recti area(Vec2i(-3, -2), Vec2i(size.x + 3, size.y + 2));
    auto it = createInputIterator<uint16_t, 3>(grid, area, Vec2i(0, 0));
    // The size of the image that the tiles form, not of the 17 x 11 area that was asked for.
    EXPECT_EQ(it.imageSize(), size);
    EXPECT_EQ(it.tileSize(), Vec2i(4, 4));
    for (int y = area.mins.y; y < area.maxs.y; ++y) {
        // Counts from the corner of the area: (0, 0) is image pixel (-3, -2), which mirrors to (2,
        // 1).
        ASSERT_TRUE(it.moveTo(0, y - area.mins.y));
        for (int x = area.mins.x; x < area.maxs.x; ++x) {
            for (int ch = 0; ch < 3; ++ch) {
                ASSERT_EQ((*it)[ch], sample(mirror(x, size.x), mirror(y, size.y), ch))
                    << x << "," << y << " channel " << ch;
            }
            it.advance(1);
        }
    }
}

TEST(CPUFilterUtilities, InputIteratorConvertsToItsFormatAndKeepsTheNativeData) {
    const InputTileGrid grid = makeGrid(Vec2i(5, 3), 4);
    // Starts at pixel (4, 2), which lies in the second tile, so the conversion is tried away from
    // tile (0, 0).
    auto it = createInputIterator<float, 4>(grid, Recti(Vec2i(0, 0), Vec2i(5, 3)), Vec2i(4, 2));
    EXPECT_FLOAT_EQ((*it)[0], sample(4, 2, 0) / 65535.0f);
    EXPECT_FLOAT_EQ((*it)[2], sample(4, 2, 2) / 65535.0f);
    // The RGB16 input has no fourth channel; the iterator supplies an opaque one.
    EXPECT_FLOAT_EQ((*it)[3], 1.0f);
    auto storage = grid(1, 0)->getStorage<imaging::RawImageStorage>();
    EXPECT_EQ(storage->getCurrentPixelFormat(), imaging::PfRGB16);
}

TEST(CPUFilterUtilities, OutputIteratorMakesTheCpuStorageOfAnEmptyTile) {
    auto tile = ImageTile::create(Vec2i(6, 4), imaging::PfRGBA8, imaging::DrawParameters());
    ASSERT_FALSE(tile->valid());
    // Start (1, 1) in an area beginning at (2, 1) is tile pixel (3, 2). The area ends before x =
    // 5, so there is room for two pixels in this row, and the second advance() returns false.
    auto out = createOutputIterator<uint8_t, 1>(tile, Recti(Vec2i(2, 1), Vec2i(5, 3)), Vec2i(1, 1));
    (*out)[0] = 200;
    out.advance(1);
    (*out)[0] = 100;
    EXPECT_FALSE(out.advance(1));
    EXPECT_TRUE(tile->valid());
    auto storage = tile->getStorage<imaging::RawImageStorage>();
    // The storage takes the iterator's format, one 8-bit channel, and not the RGBA8 the tile was
    // created with.
    EXPECT_EQ(storage->getCurrentPixelFormat(), imaging::PfR8);
    auto data = storage->getDataR8();
    EXPECT_EQ(data->pixel(3, 2)[0], 200);
    EXPECT_EQ(data->pixel(4, 2)[0], 100);
}

TEST(CPUFilterUtilities, GridWithoutTilesIsRefused) {
    // Four slots with no tile in them, so there is nothing to take a size or format from.
    const InputTileGrid grid(2, 2);
    EXPECT_THROW(
        (createInputIterator<uint8_t, 3>(grid, Recti(Vec2i(0, 0), Vec2i(1, 1)), Vec2i(0, 0))),
        imaging::ImagingException);
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
