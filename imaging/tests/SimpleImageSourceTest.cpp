/*
 * Checks a source that serves exactly one tile, built either from an existing tile or from an
 * ImageData buffer. The tests first create the source, then compare its format, layout and pixels
 * with values that can be worked out by hand from the coordinates. Requests the source cannot
 * honour, such as a wrong format or a second tile, are checked through the captured log and the
 * result that still comes back.
 */
#include <gtest/gtest.h>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "imaging/SimpleImageSource.h"
#include "imaging/tests/PatternSource.h"

namespace lumo {
namespace imaging {
namespace {

using lumo::util::SharedPtr;
using testing::patternAt;
using testing::PatternSource;
using testing::planeOf;

TEST(SimpleImageSourceTest, OneTileAnsweredAtOnceAndReadByRegions) {
    // Image size and tile size are equal, so tile (0, 0) covers the whole image and can back the
    // source alone.
    const SharedPtr<PatternSource> pattern =
        testing::PatternSource::create(Vec2i(40, 30), Vec2i(40, 30));
    const SharedPtr<const ImageTile> tile = pattern->getTile(0, 0, false);
    const SharedPtr<SimpleImageSource> source = SimpleImageSource::create(tile);
    EXPECT_EQ(source->size(), Vec2i(40, 30));
    EXPECT_EQ(source->tileLayout().tileCount, Vec2i(1, 1));
    // The start value 7 differs from the expected 0, so the check below proves that getTile()
    // wrote the version.
    uint64_t version = 7;
    EXPECT_EQ(source->getTile(0, 0, false, &version), tile);
    EXPECT_EQ(version, 0u);
    EXPECT_FALSE(source->getTile(1, 0, false));

    const SharedPtr<const ImageTile> region =
        source->createTileFromRegion(Recti(Vec2i(5, 6), Vec2i(12, 9)), false, HandleCallback());
    ASSERT_TRUE(region);
    // Region pixels count from the region's corner (5, 6): column 3 of row 2 is image pixel (5 +
    // 3, 6 + 2) = (8, 8).
    EXPECT_EQ(planeOf(region)->row(2)[3], patternAt(8, 8));
}

TEST(SimpleImageSourceTest, ImageDataBecomesOneTileOfTheMatchingFormat) {
    const SharedPtr<ImageData<uint8_t, 4>> data = ImageData<uint8_t, 4>::create(300, 200);
    for (int y = 0; y < 200; ++y) {
        for (int x = 0; x < 300; ++x) {
            for (int c = 0; c < 4; ++c) {
                data->pixel(x, y)[c] = uint8_t(x + 3 * y + 50 * c);
            }
        }
    }
    const SharedPtr<SimpleImageSource> source = SimpleImageSource::create(data);
    EXPECT_EQ(source->pixelFormat(), PfRGBA8);
    EXPECT_EQ(source->tileLayout().tileCount, Vec2i(1, 1));
    EXPECT_EQ(source->tileRect(0, 0), Recti(Vec2i(0, 0), Vec2i(300, 200)));
    const SharedPtr<const ImageTile> tile = source->getTile(0, 0, false);
    EXPECT_EQ(source->getTile(0, 0, false), tile);
    // The buffer changes after the source was made. The tile must still show the old sample, 7 + 3
    // * 9 + 50 * 2 = 134, and not 0.
    data->pixel(7, 9)[2] = 0;
    const SharedPtr<ImageData<uint8_t, 4>> held = tile->getDataRGBA8();
    EXPECT_EQ(held->pixel(7, 9)[2], uint8_t(7 + 27 + 100)) << "the tile holds a copy";
    // The sum 896 wraps to 128 in eight bits; both sides use the same cast, so the far corner
    // compares exactly.
    EXPECT_EQ(held->pixel(299, 199)[0], uint8_t(299 + 597));

    EXPECT_EQ(SimpleImageSource::create(ImageData<uint8_t, 1>::create(2, 2))->pixelFormat(), PfR8);
    EXPECT_EQ(SimpleImageSource::create(ImageData<uint16_t, 3>::create(2, 2))->pixelFormat(),
              PfRGB16);
    EXPECT_EQ(SimpleImageSource::create(ImageData<float, 4>::create(2, 2))->pixelFormat(),
              PfRGBA32F);
}

TEST(SimpleImageSourceTest, FloatDataTakesTheLuminanceOrRedFormatOnly) {
    const SharedPtr<ImageData<float, 1>> data = ImageData<float, 1>::create(4, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 4; ++x) {
            data->pixel(x, y)[0] = 0.25f * x + y;
        }
    }
    for (RawPixelFormat format : {PfL32F, PfR32F}) {
        const SharedPtr<SimpleImageSource> source = SimpleImageSource::create(data, format);
        EXPECT_EQ(source->pixelFormat(), format);
        const SharedPtr<const ImageTile> tile = source->getTile(0, 0, false);
        // Each format has its own accessor, so the read must follow the format the source was
        // created with.
        const float read = format == PfL32F ? tile->getDataL32F()->pixel(3, 2)[0]
                                            : tile->getDataR32F()->pixel(3, 2)[0];
        // 0.25 * 3 + 2 = 2.75 has an exact float representation, so plain equality is enough.
        EXPECT_EQ(read, 2.75f);
    }
    LogCapture log;
    // A format that does not fit float data is reported once, yet create() still returns a source:
    // its tile is not null but fails valid().
    const SharedPtr<SimpleImageSource> wrong = SimpleImageSource::create(data, PfRGBA8);
    EXPECT_EQ(log.count("\"false\""), 1);
    EXPECT_FALSE(wrong->getTile(0, 0, false)->valid());
}

TEST(SimpleImageSourceTest, CoordinatesOtherThanTheOnlyTileAreReported) {
    const SharedPtr<SimpleImageSource> source =
        SimpleImageSource::create(ImageData<uint8_t, 4>::create(8, 8));
    TileCoordinateSet coordinates;
    coordinates.insert(Vec2i(0, 0));
    coordinates.insert(Vec2i(1, 0));
    TileArray tiles;
    LogCapture log;
    // The set mixes the one existing tile with (1, 0). The bad coordinate is reported once and
    // does not keep tile (0, 0) from being delivered.
    source->getTiles(tiles, coordinates, false, nullptr, HandleCallback());
    EXPECT_EQ(log.count("row == 0 && column == 0"), 1);
    EXPECT_TRUE(tiles(0, 0));
}

}  // namespace
}  // namespace imaging
}  // namespace lumo
