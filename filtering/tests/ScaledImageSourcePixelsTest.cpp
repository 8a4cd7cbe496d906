/*
 * Compares the pixels of scaled image sources, sample by sample, with those of reference
 * reductions. Each pixel test wraps a random image in a tiled source, scales it, renders the tiles
 * and expects -1, the result that stands for no difference. The cases vary sizes, formats,
 * sub-images, tile grids and worker counts. One further test covers a format that scaleImage()
 * turns down.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "filtering/tests/ScaledTestImages.h"

namespace lumo {
namespace filtering {
namespace {

using namespace testing;
using lumo::imaging::reference::randomImage;

// All sizes are in pixels, and no target exceeds its input on either axis, since the scaling only
// reduces.
struct PixelCase {
    Vec2i input;
    Vec2i target;
    // Part of the expected result and not just a matter of storage, because each output tile is
    // reduced from its own footprint. A width of 257 in tiles of 256 leaves a last column one
    // pixel wide.
    Vec2i outputTile;
    Vec2i inputTile;
};

// Fractional and large ratios, one axis only, odd sizes, a last tile of one pixel, a 1 x 1
// target and equal sizes with another tile size (a plain copy).
const PixelCase kCases[] = {
    {Vec2i(300, 200), Vec2i(90, 60), Vec2i(32, 32), Vec2i(64, 64)},
    {Vec2i(257, 129), Vec2i(100, 50), Vec2i(64, 16), Vec2i(50, 50)},
    {Vec2i(1000, 50), Vec2i(100, 7), Vec2i(256, 256), Vec2i(128, 128)},
    {Vec2i(300, 40), Vec2i(37, 40), Vec2i(16, 16), Vec2i(40, 40)},
    {Vec2i(300, 200), Vec2i(257, 100), Vec2i(256, 256), Vec2i(100, 100)},
    {Vec2i(200, 150), Vec2i(1, 1), Vec2i(256, 256), Vec2i(64, 64)},
    {Vec2i(120, 80), Vec2i(120, 80), Vec2i(32, 32), Vec2i(64, 64)},
    {Vec2i(1, 1), Vec2i(1, 1), Vec2i(8, 8), Vec2i(64, 64)},
};

template <RawPixelFormat PF>
void expectEveryTileMatchesItsReference() {
    // Each case gets its own random image, and the numbering restarts for every format, so a
    // failing case can be repeated with the same input.
    unsigned seed = 1;
    for (const PixelCase& c : kCases) {
        const FlatOf<PF> input =
            randomImage<SampleT<PF>, kChannels<PF>>(c.input.x, c.input.y, seed++);
        const auto source = FlatSource<PF>::create(input, c.inputTile);
        const auto scaled =
            ScaledImageSource::create(lumo::imaging::Image::create(source), c.target, c.outputTile);
        // Equal sizes alone do not make a source pass through; the tile sizes must match too. The
        // equal-size cases use different ones, so they go through the scaling code.
        ASSERT_FALSE(scaled->passesThrough());
        // The reference needs the tile size because footprints start on whole pixels: from 300 to
        // 90 wide, the tile at 32 begins at 106.67 in the input, and that fraction depends on the
        // grid.
        const FlatOf<PF> want = referenceScaled(input, c.target, c.outputTile);
        EXPECT_EQ(firstDifference(render<PF>(*scaled), want), -1)
            << lumo::imaging::pixelFormatToString(PF).c_str() << " " << c.input.x << "x"
            << c.input.y << " -> " << c.target.x << "x" << c.target.y;
        // The synchronous whole-image scaling makes the same tiles.
        const auto whole = scaleImage(lumo::imaging::Image::create(source), c.target, c.outputTile);
        // Stops here on failure, because the next check dereferences the result.
        ASSERT_TRUE(whole);
        EXPECT_EQ(firstDifference(render<PF>(*whole), want), -1) << "scaleImage";
    }
}

class ScaledImageSourcePixels : public ::testing::Test {
protected:
    void SetUp() override { usePool(4); }
    void TearDown() override { usePool(0); }
};

TEST_F(ScaledImageSourcePixels, EveryTileIsTheReductionOfItsFootprint) {
    // Together these cover integer and float samples with one, three and four channels. A failed
    // assertion inside the helper leaves only that call, so the remaining formats are still
    // checked.
    expectEveryTileMatchesItsReference<lumo::imaging::PfRGBA8>();
    expectEveryTileMatchesItsReference<lumo::imaging::PfRGB16>();
    expectEveryTileMatchesItsReference<lumo::imaging::PfR32F>();
    expectEveryTileMatchesItsReference<lumo::imaging::PfRGBA16F>();
    expectEveryTileMatchesItsReference<lumo::imaging::PfL32>();
    expectEveryTileMatchesItsReference<lumo::imaging::PfBGRA8>();
}

TEST_F(ScaledImageSourcePixels, ScaleImageRefusesFormatsItCannotScale) {
    using lumo::imaging::PfR32;
    // Must exist before the call, or the report would not be captured.
    LogCapture capture;
    const auto source = FlatSource<PfR32>::create(FlatOf<PfR32>(20, 20), Vec2i(8, 8));
    EXPECT_FALSE(scaleImage(imageOf(source), Vec2i(10, 10), Vec2i(8, 8)));
    EXPECT_EQ(countReports(capture, "scalable pixel format"), 1);
}

// A sub-image whose corner is inside an input tile: footprints are taken in the sub-image and
// the tile grid starts left of and above it.
TEST_F(ScaledImageSourcePixels, SubImagesAreScaledFromTheirOwnCorner) {
    using lumo::imaging::PfRGBA8;
    const FlatOf<PfRGBA8> input = randomImage<uint8_t, 4>(300, 200, 5);
    // A part of 200 x 150 pixels. Its corner lies inside the first 64 x 64 input tile, which
    // starts 37 pixels to the left and 21 above.
    const Recti part(Vec2i(37, 21), Vec2i(237, 171));
    const auto image = imageOf(FlatSource<PfRGBA8>::create(input, Vec2i(64, 64)))->subImage(part);
    const Vec2i target(70, 50);
    const auto scaled = ScaledImageSource::create(image, target, Vec2i(32, 32));
    // The reference sees only the cropped copy, so any pixel blended in from outside the part
    // would show up as a difference.
    EXPECT_EQ(firstDifference(render<PfRGBA8>(*scaled),
                              referenceScaled(crop(input, part), target, Vec2i(32, 32))),
              -1);
}

// Halving footprints line up with any tile grid, so the tiled result is the reduction of the
// whole image.
TEST_F(ScaledImageSourcePixels, HalvingsEqualTheReductionOfTheWholeImage) {
    using lumo::imaging::PfRGB16;
    const FlatOf<PfRGB16> input = randomImage<uint16_t, 3>(320, 240, 7);
    // The ratios are exactly 2 and 4 on both axes, so every tile edge maps to a whole input pixel:
    // column 50 starts at 100 or 200.
    for (const Vec2i target : {Vec2i(160, 120), Vec2i(80, 60)}) {
        const FlatOf<PfRGB16> whole = lumo::imaging::reference::reduce(input, target.x, target.y);
        for (const Vec2i tile : {Vec2i(16, 16), Vec2i(50, 30), Vec2i(256, 256)}) {
            const auto scaled = ScaledImageSource::create(
                imageOf(FlatSource<PfRGB16>::create(input, Vec2i(64, 64))), target, tile);
            EXPECT_EQ(firstDifference(render<PfRGB16>(*scaled), whole), -1)
                << target.x << " wide, tiles of " << tile.x << "x" << tile.y;
        }
    }
}

// The input's tiling, the number of workers and a cold or warm cache change nothing.
TEST_F(ScaledImageSourcePixels, PixelsDoNotDependOnHowTheyAreComputed) {
    using lumo::imaging::PfRGBA8;
    const FlatOf<PfRGBA8> input = randomImage<uint8_t, 4>(333, 211, 11);
    const Vec2i target(100, 70);
    // One expected image serves all combinations, because the output tiles stay at 32 x 32 while
    // only the input's grid and the worker count change.
    const FlatOf<PfRGBA8> want = referenceScaled(input, target, Vec2i(32, 32));
    for (int threads : {1, 3, 16}) {
        usePool(threads);
        for (const Vec2i inputTile :
             {Vec2i(13, 11), Vec2i(64, 64), Vec2i(100, 37), Vec2i(512, 512)}) {
            // A new source for each combination, so the first render has to compute its tiles and
            // the second can draw on what the first left behind.
            const auto scaled = ScaledImageSource::create(
                imageOf(FlatSource<PfRGBA8>::create(input, inputTile)), target, Vec2i(32, 32));
            EXPECT_EQ(firstDifference(render<PfRGBA8>(*scaled), want), -1)
                << threads << " threads, input tiles " << inputTile.x << "x" << inputTile.y;
            EXPECT_EQ(firstDifference(render<PfRGBA8>(*scaled), want), -1) << "warm cache";
        }
    }
}

}  // namespace
}  // namespace filtering
}  // namespace lumo
