#pragma once
// The cursor through which kernels read and write the pixels of a tile or tile set. It locks
// the tile it stands in (and, by its policy, the tile's row or the whole set), clamps
// positions outside to the nearest edge pixel, and gives the channel offsets by storage
// position and colour role. After a failure it stands on a scratch pixel, so that loops
// following it write nowhere; its error field keeps the code.

#include "lbase/lbTypes.h"

enum : int32_t { LB_PIXEL_LOCK_TILE = 0, LB_PIXEL_LOCK_ALL = 1, LB_PIXEL_LOCK_ROW = 2 };

class lbPixel {
public:
    explicit lbPixel(int32_t policy = LB_PIXEL_LOCK_TILE);
    lbPixel(lbTile* tile, int32_t mode, int32_t policy);
    lbPixel(lbTileSet* set, int32_t mode, int32_t policy);
    lbPixel(lbImage* image, int32_t mode, int32_t policy);
    lbPixel(const lbPixel& other);
    lbPixel& operator=(const lbPixel& other);
    ~lbPixel() { release(); }

    void attach(lbTile* tile, int32_t mode = LB_LOCKMODE_READ);
    void attach(lbTileSet* set, int32_t mode = LB_LOCKMODE_READ);
    // Unlocks what the accessor holds; it is attached afterwards, not positioned.
    void release();

    // Byte address of channel k (1 to 4) of the current pixel.
    uint8_t* channel(int k) const { return current + channelOffset[k - 1]; }

    lbTileSet* tileSet;
    lbTile* tile;
    int32_t lockMode;
    int32_t x;
    int32_t y;
    lbRect tileRect;
    int32_t right;
    int32_t bottom;
    int32_t channelStride;
    int32_t pixelStride;
    int32_t rowStride;
    int32_t redOffset;
    int32_t greenOffset;
    int32_t blueOffset;
    int32_t alphaOffset;
    int32_t channelOffset[4];
    uint8_t* base;
    uint8_t* current;
    lbError error;

private:
    friend lbError lbPixelMoveTo(lbPixel* pixel, int32_t x, int32_t y);
    friend struct lbPixelOps;
    void initScratch();
    void copyFrom(const lbPixel& other);

    lbTile _scratchTile;
    uint8_t _scratch[8];
    int32_t _firstLocked;
    int32_t _lastLocked;
    int32_t _policy;
};

lbError lbPixelMoveTo(lbPixel* pixel, int32_t x, int32_t y);
lbError lbPixelInitByTile(lbPixel* pixel, lbTile* tile, int32_t mode);
lbError lbPixelInitByTileForReading(lbTile* tile, lbPixel* pixel);
lbError lbPixelInitByTileForWriting(lbTile* tile, lbPixel* pixel);
lbError lbPixelInitByTileSet(lbPixel* pixel, lbTileSet* set, int32_t mode);
lbError lbPixelInitByTileSetForReading(lbTileSet* set, lbPixel* pixel);
lbError lbPixelInitByTileSetForWriting(lbTileSet* set, lbPixel* pixel);
lbError lbPixelInitByImageForWriting(lbPixel* pixel, lbImage* image);
