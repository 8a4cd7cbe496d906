/*
 * Divides an image into a grid of equal tiles and converts between pixels and tiles in both
 * directions, the constructor fixing the counts, tile size and margins that both lookups rely on.
 */
#include "plugin/pellow/ipmmodule/LSCTileInfo.h"

#include <algorithm>

namespace {

// The tile count near length / size with the smallest remainder, the smaller on ties.
void ChooseCount(int32_t length, int32_t size, int32_t& count, int32_t& remainder) {
    const float q = float(length) / float(size);
    // Counts within 5 % of the ratio are tried, at least 1. Length 1003 with size 48 gives 20.9,
    // so 19, 20 and 21 leave 15, 3 and 16, and 20 wins.
    const int32_t lo = std::max(1, int32_t(q * 0.95f)), hi = std::max(1, int32_t(q * 1.05f));
    remainder = 1000000;
    count = -1;
    for (int32_t n = lo; n <= hi; ++n) {
        if (length % n < remainder) {
            remainder = length % n;
            count = n;
        }
    }
}

}  // namespace

LSCTileInfo::LSCTileInfo(int32_t w, int32_t h, int32_t tileSize)
    : valid(true), width(w), height(h) {
    int32_t rX = 0, rY = 0;
    ChooseCount(w, tileSize, tilesX, rX);
    ChooseCount(h, tileSize, tilesY, rY);
    // An odd remainder puts its extra pixel on the right or bottom: 3 splits into 1 and 2.
    marginLeft = rX / 2;
    marginRight = rX - marginLeft;
    marginTop = rY / 2;
    marginBottom = rY - marginTop;
    tileWidth = (w - rX) / tilesX;
    tileHeight = (h - rY) / tilesY;
}

void LSCTileInfo::TileFromCoordinate(int32_t x, int32_t y, int32_t& column, int32_t& row) const {
    // The right margin needs its own case: with width 1003, 20 tiles of 50 and margins 1 and 2, x
    // = 1001 would divide to column 20, one past the last.
    column = x < marginLeft            ? 0
             : x < width - marginRight ? (x - marginLeft) / tileWidth
                                       : tilesX - 1;
    row = y < marginTop ? 0 : y < height - marginBottom ? (y - marginTop) / tileHeight : tilesY - 1;
}

void LSCTileInfo::CoordinatesFromTile(int32_t c, int32_t r, int32_t& firstColumn,
                                      int32_t& lastColumn, int32_t& firstRow,
                                      int32_t& lastRow) const {
    // Column -1 ends at pixel -1 and column tilesX starts at the image width, so tiles outside the
    // grid adjoin it without a gap.
    firstColumn = c * tileWidth + (c > 0 ? marginLeft : 0) + (c >= tilesX ? marginRight : 0);
    lastColumn =
        (c + 1) * tileWidth - 1 + (c >= 0 ? marginLeft : 0) + (c >= tilesX - 1 ? marginRight : 0);
    firstRow = r * tileHeight + (r > 0 ? marginTop : 0) + (r >= tilesY ? marginBottom : 0);
    lastRow =
        (r + 1) * tileHeight - 1 + (r >= 0 ? marginTop : 0) + (r >= tilesY - 1 ? marginBottom : 0);
}
