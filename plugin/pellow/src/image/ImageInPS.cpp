/*
 * Serves the tiles of a buffer-backed image through its operations table. A lock or a pixel query
 * searches for the first tile that holds the whole request and copies its address, strides and
 * rectangle into a tile record. The samples are not copied, so writes through a tile reach the
 * image at once. A successful lock allocates one record, which the matching unlock frees.
 */
#include "plugin/pellow/src/image/ImageInPS.h"

namespace {

bool Contains(const lumoRect& outer, const lumoRect& inner) {
    return inner.x >= outer.x && inner.x + inner.width <= outer.x + outer.width &&
           inner.y >= outer.y && inner.y + inner.height <= outer.y + outer.height;
}

void FillTile(const _lumoImageInPS* image, int index, _lumoTile* tile) {
    tile->data = image->tileData[index];
    tile->planeBytes = static_cast<int32_t>(image->planeBytes[index]);
    tile->rowBytes = image->rowBytes[index];
    tile->rect = image->tileRects[index];
}

}  // namespace

void LumoEmptyTileSet(lumoTileSet* set) {
    set->rect = {-1, -1, 0, 0};
    set->columns = 0;
    set->rows = 0;
    set->tiles = nullptr;
}

// A rectangle that straddles two tiles gives -1 even if both together cover it.
int32_t lumoImgInPS_findTile(_lumoImageInPS* image, const lumoRect* rect) {
    for (int32_t i = 0; i < image->tileCount; ++i) {
        if (Contains(image->tileRects[i], *rect)) {
            return i;
        }
    }
    return -1;
}

void lumoImgInPS_LockTiles(const _lumoImage* image, const lumoRect* rect, lumoAccessMode mode,
                           lumoTileSet* set) {
    auto* ps = static_cast<const _lumoImageInPS*>(image);
    set->accessMode = mode;
    const int32_t index = lumoImgInPS_findTile(const_cast<_lumoImageInPS*>(ps), rect);
    if (index < 0) {
        LumoEmptyTileSet(set);
        return;
    }
    auto* tile = new _lumoTile;
    FillTile(ps, index, tile);
    // The set reports the whole tile rather than the requested rectangle; cursors lock one pixel
    // and use this to see how far the tile reaches.
    set->rect = tile->rect;
    set->columns = 1;
    set->rows = 1;
    set->tiles = tile;
}

void lumoImgInPS_UnlockTiles(const _lumoImage*, lumoTileSet* set) {
    // Deleting null does nothing, so an empty set can be unlocked too, as the cursors do.
    delete set->tiles;
    LumoEmptyTileSet(set);
}

int32_t lumoImgInPS_GetTile(_lumoImage* image, int32_t x, int32_t y, _lumoTile* tile) {
    auto* ps = static_cast<_lumoImageInPS*>(image);
    const lumoRect pixel{x, y, 1, 1};
    const int32_t index = lumoImgInPS_findTile(ps, &pixel);
    if (index < 0) {
        return 2;
    }
    FillTile(ps, index, tile);
    return 0;
}
