#pragma once
// Rectangles, layout queries, tile creation through the tile allocator, the lock protocol,
// tile sets and images.

#include "lbase/lbTypes.h"

// Rectangles.
void lbIntersect1(int32_t x, int32_t y, int32_t width, int32_t height, lbRect* rect);
void lbIntersect2(const lbRect* a, const lbRect* b, lbRect* out);
void lbUnion(const lbRect* a, const lbRect* b, lbRect* out);
int lbFirstRectContainedInSecond(const lbRect* a, const lbRect* b);

// Codes and strides.
int lbHasRGB(lbChannelDetails details);
int lbHasAlpha(lbChannelDetails details);
lbBitmapFormat lbGetBitmapFormat(const lbTile* tile);
int64_t lbGetTileMemSize(const lbTile* tile);
int32_t lbGetDim1Stride(const lbTile* tile);
int32_t lbGetDim2Stride(const lbTile* tile);
int32_t lbGetDim3Stride(const lbTile* tile);
int32_t lbGetDim1Size(const lbTile* tile);
int32_t lbGetDim2Size(const lbTile* tile);
int32_t lbGetDim3Size(const lbTile* tile);
int lbIsDim1PackedTile(const lbTile* tile);
int lbIsDim2PackedTile(const lbTile* tile);
int lbIsDim3PackedTile(const lbTile* tile);
int lbIsPackedTile(const lbTile* tile);
int lbIsPackedRowTile(const lbTile* tile);
// Fills the strides that are 0 for the format; a stride that does not fit 32 bits gives 513.
lbError lbSetDefaultStrides(lbTile* tile, lbBitmapFormat format, uint64_t rowAlignment);

// Records.
void lbResetTile(lbTile* tile);
void lbResetTileSet(lbTileSet* set);
int32_t lbResetImage(lbImage* image);
lbError lbInitViewCallbacks(lbTile* tile);

// The process-wide tile allocator.
void lbSetTileAllocator(const lbTileAllocator* allocator, void* userArg);
void lbSetDefaultTileAllocator();

// Creation refuses no channel (50), a bitmap format other than 1, 2 or 3 (35), an empty
// rectangle and memory of 2^31 bytes or more (513); *tile is written only on success.
lbError lbCreateTile(const lbRect* rect, lbSampleType sampleType, lbChannelDetails details,
                     lbBitmapFormat format, lbTile** tile, uint64_t rowAlignment);
lbError lbCreateTileWithAllocator(const lbRect* rect, lbSampleType sampleType,
                                  lbChannelDetails details, lbBitmapFormat format, lbTile** tile,
                                  const lbTileAllocator* allocator, void* userArg,
                                  uint64_t rowAlignment);
lbError lbDestroyTile(lbTile* tile);
lbError lbReleaseTile(lbTile* tile);

lbError lbCreateTileSet(const lbRect* rect, lbSampleType sampleType, lbChannelDetails details,
                        lbBitmapFormat format, int32_t tileWidth, int32_t tileHeight,
                        lbTileSet** set, uint64_t rowAlignment);
lbError lbCreateTileSetWithSizes(const lbRect* rect, lbSampleType sampleType,
                                 lbChannelDetails details, lbBitmapFormat format,
                                 const int32_t* columnWidths, int32_t columns,
                                 const int32_t* rowHeights, int32_t rows, lbTileSet** set,
                                 uint64_t rowAlignment);
lbError lbDestroyTileSet(lbTileSet* set);
lbError lbCreateImage4Tile(const lbTile* tile, lbImage** image);
lbError lbDestroyImage(lbImage* image);

// Lock protocol.
lbError lbLockTile(lbTile* tile, int32_t mode);
lbError lbUnlockTile(lbTile* tile);
lbError lbLockTileSet(lbTileSet* set, int32_t mode);
lbError lbUnlockTileSet(lbTileSet* set);

// Queries on sets.
lbError lbGetTileIndexAt(const lbTileSet* set, int32_t x, int32_t y, int32_t* index);
lbError lbCheckTileSet(const lbTileSet* set);

// The zeroed array of tile records that a set owns, and its release; null when none is had.
lbTile* lbAllocTileArray(int64_t count);
void lbFreeTileArray(lbTile* tiles);

// The number of tiles of a set, 0 for a set without tiles.
inline int64_t lbGetTileCount(const lbTileSet& set) {
    return set.columns > 0 && set.rows > 0 ? int64_t(set.columns) * set.rows : 0;
}
