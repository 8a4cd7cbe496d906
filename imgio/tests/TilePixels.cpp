/*
 * Reads a tiled source into one array of pixels, so that tests can compare images without regard
 * to tile borders. pixelsOf walks the layout tile by tile and fetches each row through rowOf,
 * which picks the accessor that fits the format.
 */
#include "imgio/tests/TilePixels.h"

#include "imaging/ImageTile.h"

namespace lumo::imgio::test {
namespace {

using lumo::imaging::ImageTile;

const uint8_t* rowOf(const ImageTile& tile, lumo::imaging::RawPixelFormat format, int y) {
    switch (format) {
        case lumo::imaging::PfR16:
            return reinterpret_cast<const uint8_t*>(tile.getDataR16()->line(y));
        case lumo::imaging::PfRGB8:
            return tile.getDataRGB8()->line(y);
        case lumo::imaging::PfRGB16:
            return reinterpret_cast<const uint8_t*>(tile.getDataRGB16()->line(y));
        case lumo::imaging::PfRGBA16:
            return reinterpret_cast<const uint8_t*>(tile.getDataRGBA16()->line(y));
        case lumo::imaging::PfBGRA8:
            return tile.getDataBGRA8()->line(y);
        // Formats without a case are read as RGBA8 too, so a new format needs its own case.
        default:
            return tile.getDataRGBA8()->line(y);
    }
}

}  // namespace

void SmallTiles::SetUp() {
    // Saved before the change, because TearDown puts this value back for the tests that follow.
    _previous = lumo::imaging::preferredGPUTileSize();
    lumo::imaging::setPreferredGPUTileSize(lumo::math::Vec2i(8, 4));
}

void SmallTiles::TearDown() {
    lumo::imaging::setPreferredGPUTileSize(_previous);
}

Image pixelsOf(lumo::imaging::ImageSource& source, lumo::imaging::RawPixelFormat format) {
    const auto layout = source.tileLayout();
    const int bytes = static_cast<int>(lumo::imaging::bytesPerPixel(format));
    Image image(layout.imageSize.y,
                std::vector<std::vector<uint8_t>>(layout.imageSize.x, std::vector<uint8_t>(bytes)));
    for (int r = 0; r < layout.tileCount.y; ++r) {
        for (int c = 0; c < layout.tileCount.x; ++c) {
            const auto tile = source.storedTile(c, r);
            // A missing tile is recorded as a failure and its pixels stay zero, while the
            // remaining tiles are still read.
            EXPECT_TRUE(tile);
            if (!tile) {
                continue;
            }
            EXPECT_EQ(tile->pixelFormat(), format);
            const auto rect = layout.tileRect(c, r);
            for (int y = 0; y < tile->height(); ++y) {
                const uint8_t* row = rowOf(*tile, format, y);
                for (int x = 0; x < tile->width(); ++x) {
                    for (int b = 0; b < bytes; ++b) {
                        // Moves tile coordinates to image coordinates: x = 2 in a tile starting at
                        // column 8 lands in column 10.
                        image[rect.mins.y + y][rect.mins.x + x][b] = row[x * bytes + b];
                    }
                }
            }
        }
    }
    return image;
}

}  // namespace lumo::imgio::test
