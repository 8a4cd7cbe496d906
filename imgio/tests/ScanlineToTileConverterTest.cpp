// The scan-line converter against a plain reference of the eight orientations, over pixel
// formats of several sizes and images smaller and larger than a tile; and the data keepers.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "imaging/ImageSource.h"
#include "imaging/ImageTile.h"
#include "imaging/RawImageStorage.h"
#include "imaging/TilingImageSource.h"
#include "imgio/DataKeeper.h"
#include "imgio/ImageIOException.h"
#include "imgio/ScanlineToTileConverter.h"
#include "imgio/tests/TilePixels.h"

namespace lumo::imgio {
namespace {

using lumo::imaging::ImageSource;
using lumo::imaging::ImageTile;
using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using lumo::util::SharedPtr;
using test::Image;
using test::pixelsOf;
using test::SmallTiles;

// The file pixel that output pixel (x, y) shows, for orientation index n of a W x H file.
Vec2i filePixelOf(int n, int x, int y, int w, int h) {
    // Index 0 and values past 7 fall to the default and leave the pixel in place. From 4 up the
    // axes swap, so x runs to h - 1 and y to w - 1. With a 19 x 10 file and n = 5, output (0, 0)
    // shows file pixel (0, 9) and output (9, 18) shows (18, 0).
    switch (n) {
        case 1:
            return {w - 1 - x, y};
        case 2:
            return {w - 1 - x, h - 1 - y};
        case 3:
            return {x, h - 1 - y};
        case 4:
            return {y, x};
        case 5:
            return {y, h - 1 - x};
        case 6:
            return {w - 1 - y, h - 1 - x};
        case 7:
            return {w - 1 - y, x};
        default:
            return {x, y};
    }
}

// Each file pixel's bytes name its position, so that any misplaced byte shows.
uint8_t fileByte(int x, int y, int byte) {
    // The cast keeps the sum modulo 256: at x = 18, y = 9, byte = 5 the sum is 1126, which is
    // stored as 102.
    return static_cast<uint8_t>(x * 31 + y * 7 + byte * 101);
}

// Feeds a whole synthetic file through the converter in the order it needs: ask for a row's
// buffer, fill it, commit it, and build the source after the last row. The checks in here are
// EXPECTs because gtest's ASSERT macros need a function returning void.
SharedPtr<ImageSource> convert(uint32_t n, int w, int h, RawPixelFormat format,
                               bool reverseOrder = false) {
    std::unique_ptr<detail::TilingScanlineInterface> converter(
        detail::createScanlineConverter(n, Vec2i(w, h), format));
    const int bytes = static_cast<int>(lumo::imaging::bytesPerPixel(format));
    EXPECT_EQ(converter->scanlineBufferSize(), static_cast<uint64_t>(w * bytes));
    for (int i = 0; i < h; ++i) {
        // In reverse order a 9-row file starts at row 8, so the bands of tiles are completed from
        // the bottom up.
        const int y = reverseOrder ? h - 1 - i : i;
        uint8_t* buffer = nullptr;
        // The buffer is asked for again before each row, and the pointer from an earlier row is
        // not reused after its commit.
        EXPECT_EQ(converter->scanlineBuffer(y, buffer), static_cast<uint64_t>(w * bytes));
        for (int x = 0; x < w; ++x) {
            for (int b = 0; b < bytes; ++b) {
                buffer[x * bytes + b] = fileByte(x, y, b);
            }
        }
        converter->commitScanline();
    }
    return converter->createImageSource();
}

// Width and height are those of the file, before an orientation swaps them.
struct Geometry {
    int width;
    int height;
    RawPixelFormat format;
};

class Orientations : public SmallTiles, public testing::WithParamInterface<Geometry> {};

TEST_P(Orientations, PlaceEveryFilePixelWhereTheReferenceSays) {
    const auto [w, h, format] = GetParam();
    const int bytes = static_cast<int>(lumo::imaging::bytesPerPixel(format));
    for (int n = 0; n < 8; ++n) {
        const SharedPtr<ImageSource> source = convert(n, w, h, format);
        ASSERT_TRUE(source);
        const Vec2i size = source->tileLayout().imageSize;
        // The four swapping orientations exchange the sides: a 19 x 10 file gives a 10 x 19 image.
        ASSERT_EQ(size, n >= 4 ? Vec2i(h, w) : Vec2i(w, h)) << "orientation " << n;
        // A tile is at most 8 x 4 here and shrinks to an image that is smaller. A 5 x 3 file gives
        // 5 x 3 tiles upright and 3 x 4 tiles when turned.
        EXPECT_EQ(source->tileLayout().tileSize, Vec2i(std::min(size.x, 8), std::min(size.y, 4)));
        const Image image = pixelsOf(*source, format);
        for (int y = 0; y < size.y; ++y) {
            for (int x = 0; x < size.x; ++x) {
                // The check walks the output and looks back into the file, so an output pixel left
                // unwritten is noticed as well as one written to the wrong place.
                const Vec2i from = filePixelOf(n, x, y, w, h);
                for (int b = 0; b < bytes; ++b) {
                    ASSERT_EQ(image[y][x][b], fileByte(from.x, from.y, b))
                        << "orientation " << n << " at " << x << "," << y;
                }
            }
        }
    }
}

// The sizes cover the tile edges: 5 x 3 fits inside one tile, 19 x 10 leaves a last column 3 wide
// and a last row 2 high, 17 x 9 leaves a single pixel both ways, and 8 x 4 fills one tile exactly
// but needs two when its axes swap.
INSTANTIATE_TEST_SUITE_P(Sizes, Orientations,
                         testing::Values(Geometry{1, 1, lumo::imaging::PfRGBA8},
                                         Geometry{5, 3, lumo::imaging::PfR16},
                                         Geometry{19, 10, lumo::imaging::PfRGB16},
                                         Geometry{17, 9, lumo::imaging::PfRGBA8},
                                         Geometry{8, 4, lumo::imaging::PfBGRA8}));

// Nine rows make bands of 4, 4 and 1, so in reverse order the one-row band is finished first.
TEST_F(SmallTiles, GiveTheSameImageForRowsInAnyOrderAndForAnOrientationBeyondTheEight) {
    const Image inOrder =
        pixelsOf(*convert(0, 13, 9, lumo::imaging::PfRGBA8), lumo::imaging::PfRGBA8);
    EXPECT_EQ(pixelsOf(*convert(0, 13, 9, lumo::imaging::PfRGBA8, true), lumo::imaging::PfRGBA8),
              inOrder);
    // Both indexes must act as 0 does, without an error.
    for (uint32_t n : {8u, 65535u}) {
        EXPECT_EQ(pixelsOf(*convert(n, 13, 9, lumo::imaging::PfRGBA8), lumo::imaging::PfRGBA8),
                  inOrder);
    }
}

TEST_F(SmallTiles, RefuseRowsOutsideTheFileEmptyImagesAndBandsWithoutRows) {
    std::unique_ptr<detail::TilingScanlineInterface> converter(
        detail::createScanlineConverter(0, Vec2i(10, 9), lumo::imaging::PfRGBA8));
    uint8_t* buffer = nullptr;
    EXPECT_THROW(converter->scanlineBuffer(-1, buffer), ImageIOException);
    EXPECT_THROW(converter->scanlineBuffer(9, buffer), ImageIOException);
    // Neither request above was granted, so there is no current row to commit.
    EXPECT_THROW(converter->commitScanline(), ImageIOException);
    // Rows 0 to 3 fill one of the three bands that nine rows need, and building the source must
    // then fail.
    for (int y = 0; y < 4; ++y) {  // the first band of tiles only
        converter->scanlineBuffer(y, buffer);
        converter->commitScanline();
    }
    EXPECT_THROW(converter->createImageSource(), ImageIOException);
    EXPECT_THROW(detail::createScanlineConverter(0, Vec2i(0, 5), lumo::imaging::PfRGBA8),
                 ImageIOException);
}

// Creating the converter and getting a row buffer both succeed for this format; the error comes
// with the first commit. It is caught by hand because its text is checked too.
TEST_F(SmallTiles, RefuseAFormatTheyHaveNoKeeperForAtTheFirstRow) {
    std::unique_ptr<detail::TilingScanlineInterface> converter(
        detail::createScanlineConverter(0, Vec2i(3, 3), lumo::imaging::PfR32));
    uint8_t* buffer = nullptr;
    converter->scanlineBuffer(0, buffer);
    try {
        converter->commitScanline();
        FAIL() << "no error";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid format requested");
    }
}

TEST(DataKeepers, AnswerForTheirTilesAndLeaveThemInTheFormatAskedFor) {
    const auto tile = [](RawPixelFormat format) {
        return ImageTile::create(Vec2i(100, 7), format, lumo::imaging::DrawParameters());
    };
    std::vector<SharedPtr<ImageTile>> tiles = {tile(lumo::imaging::PfRGB16)};
    const SharedPtr<DataKeeperInterface> keeper = makeDataKeeper(tiles, lumo::imaging::PfRGB16);
    // A row of 100 pixels of three 16-bit samples takes 600 bytes; the stride may be larger when
    // rows are padded.
    EXPECT_GE(keeper->rowStride(0), 600);
    EXPECT_EQ(keeper->tileSize(0), std::make_pair(100, 7));
    EXPECT_EQ(keeper->rowPointer(0, 1) - keeper->rowPointer(0, 0), keeper->rowStride(0));
    // The tile is 7 rows high, so 0 to 6 are the valid rows, and tile index 0 is the single valid
    // one.
    EXPECT_THROW(keeper->rowPointer(0, 7), ImageIOException);
    EXPECT_THROW(keeper->rowPointer(0, -1), ImageIOException);
    EXPECT_THROW(keeper->tileSize(1), ImageIOException);

    for (RawPixelFormat format : {lumo::imaging::PfL8, lumo::imaging::PfR8, lumo::imaging::PfBGRA8,
                                  lumo::imaging::PfRGBA8}) {
        std::vector<SharedPtr<ImageTile>> band = {tile(lumo::imaging::PfRGBA8)};
        // The returned keeper is dropped at once, since what counts is the state in which the call
        // leaves the band's tile: it starts as RGBA8 and must end in the requested format.
        makeDataKeeper(band, format);
        const auto storage = band[0]->getStorage<lumo::imaging::RawImageStorage>();
        ASSERT_TRUE(storage);
        EXPECT_EQ(storage->getCurrentPixelFormat(), format);
    }
    // These formats have no keeper, and the refusal comes from the factory call itself.
    for (RawPixelFormat format : {lumo::imaging::PfR32, lumo::imaging::PfL16}) {
        EXPECT_THROW(makeDataKeeper(tiles, format), std::runtime_error);
    }
}

}  // namespace
}  // namespace lumo::imgio
