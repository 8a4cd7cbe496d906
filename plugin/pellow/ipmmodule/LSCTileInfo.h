#pragma once

#include <cstdint>

// The coarse grid of the whole-image luminance statistics: about `tileSize`-pixel
// tiles, their count chosen so that the remainder is smallest; the first and last
// column and row of tiles take the remainder as margins.
struct LSCTileInfo {
    bool valid = false;
    int32_t width = 0, height = 0;
    int32_t tileWidth = 0, tileHeight = 0;
    int32_t marginRight = 0, marginLeft = 0, marginTop = 0, marginBottom = 0;
    int32_t tilesX = 0, tilesY = 0;

    LSCTileInfo() = default;
    LSCTileInfo(int32_t width, int32_t height, int32_t tileSize);

    void TileFromCoordinate(int32_t x, int32_t y, int32_t& column, int32_t& row) const;
    // The pixels of tile (column, row), border tiles outside the grid included.
    void CoordinatesFromTile(int32_t column, int32_t row, int32_t& firstColumn, int32_t& lastColumn,
                             int32_t& firstRow, int32_t& lastRow) const;
};
