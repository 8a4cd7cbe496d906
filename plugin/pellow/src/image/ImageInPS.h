#pragma once

#include "plugin/pellow/src/image/LumoImage.h"

// The buffer-backed image: one buffer per tile, each covering one rectangle.
// Buffers whose `borrowed` flag is 0 belong to the image.
struct _lumoImageInPS : _lumoImage {
    int32_t tileCount;
    int32_t* rowBytes;
    int64_t* planeBytes;
    int32_t* borrowed;
    lumoRect* tileRects;
    void** tileData;  // each buffer rounded up to 16 bytes: what tiles expose
    void** buffers;   // each buffer as given: what is freed
};

// Fills the set with the first tile that holds the whole rectangle, or empties it.
void lumoImgInPS_LockTiles(const _lumoImage* image, const lumoRect* rect, lumoAccessMode mode,
                           lumoTileSet* set);
// Frees the set's tile record and empties the set; the access mode stays.
void lumoImgInPS_UnlockTiles(const _lumoImage* image, lumoTileSet* set);
// 0 and the tile holding the pixel, or 2 with `tile` untouched.
int32_t lumoImgInPS_GetTile(_lumoImage* image, int32_t x, int32_t y, _lumoTile* tile);
// Index of the first tile holding the whole rectangle, -1 if none.
int32_t lumoImgInPS_findTile(_lumoImageInPS* image, const lumoRect* rect);

// Empties a tile set, keeping its access mode.
void LumoEmptyTileSet(lumoTileSet* set);
