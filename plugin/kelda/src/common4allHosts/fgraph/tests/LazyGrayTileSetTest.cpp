/*
 * Checks the 16-bit green to 8-bit grey conversion on its own, then the tile set that applies it
 * to a source image the first time grayTiles() is called. Expected tile samples come from
 * grayFromGreen16, so the table in the first test anchors the other two.
 */
#include <gtest/gtest.h>

#include "FgraphTestImages.h"
#include "plugin/kelda/src/common4allHosts/fgraph/LazyGrayTileSet.h"

using namespace kelda_test;
using lumo::filtering::kit::Flat;
using lumo::filtering::kit::toImage;
using lumo::kelda::LazyGrayTileSet;

TEST(LazyGrayTileSetTest, GreenBecomesDisplayGammaGrey) {
    struct Case {
        uint16_t green;
        uint8_t grey;
    };
    // Results are rounded to nearest: 32768 gives 255 * 0.5^(1/2.2) = 186.08, so 186, and 1 gives
    // 1.65, so 2.
    const Case cases[] = {{65535, 255}, {32768, 186}, {1000, 38}, {1, 2}, {0, 0}};
    for (const Case& c : cases) {
        EXPECT_EQ(lumo::kelda::grayFromGreen16(c.green), c.grey) << c.green;
    }
    for (uint32_t g = 0; g < 65536; g += 97) {
        const double expected = 255.0 * std::pow(g / 65535.0, 1 / 2.2);
        EXPECT_NEAR(lumo::kelda::grayFromGreen16(uint16_t(g)), expected, 1.01) << g;
    }
}

TEST(LazyGrayTileSetTest, ConvertsOnceInThousandPixelTilesReadingGreenOnly) {
    Rgb16 flat(2500, 1700);
    for (int y = 0; y < flat.height; ++y) {
        for (int x = 0; x < flat.width; ++x) {
            flat.at(x, y, 0) = uint16_t(x * 31);
            flat.at(x, y, 1) = uint16_t((x + y) * 13);
            flat.at(x, y, 2) = uint16_t(y * 7);
        }
    }
    // Source tiles of 300 pixels do not line up with the 1024-pixel grey tiles, so one grey tile
    // gathers from several source tiles.
    LazyGrayTileSet lazy(toImage(flat, 300), 4);
    const TileSetPtr tiles = lazy.grayTiles();
    ASSERT_EQ(tiles->columns, 3);
    ASSERT_EQ(tiles->rows, 2);
    // Tiles are stored row by row: 2 ends the first row (2500 - 2048 = 452 wide), 5 ends the
    // second (1700 - 1024 = 676 high).
    EXPECT_EQ(tiles->tiles[2].rect.width, 452);
    EXPECT_EQ(tiles->tiles[5].rect.height, 676);
    for (int y : {0, 999, 1000, 1699}) {
        for (int x : {0, 1023, 1024, 2499}) {
            EXPECT_EQ(sampleAt(tiles, x, y, 0),
                      lumo::kelda::grayFromGreen16(uint16_t((x + y) * 13)));
        }
    }
    // The same pointer on a second call shows that the converted set is kept and not built again.
    EXPECT_EQ(lazy.grayTiles().get(), tiles.get());
}

TEST(LazyGrayTileSetTest, OtherFormatsAreConvertedNotMisread) {
    Flat<lumo::imaging::PfRGB32F> flat(200, 150);
    for (size_t i = 0; i < flat.samples.size(); ++i) {
        flat.samples[i] = 0.5f;
    }
    LazyGrayTileSet lazy(toImage(flat, 64), 0);
    const TileSetPtr tiles = lazy.grayTiles();
    // 0.5 * 65535 = 32767.5, which rounds to 32768.
    EXPECT_EQ(sampleAt(tiles, 10, 10, 0), lumo::kelda::grayFromGreen16(32768));
}
