/* Tile sets (regular grids of tiles), images that stand for a tile or a tile set,
 * and views: tile records that show a cut-out, a mirror image or one channel of
 * another tile's memory without copying it. */
#ifndef CLASSIC_TILE_LBTILESET_H
#define CLASSIC_TILE_LBTILESET_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Every field but `reserved` to zero. */
void lbResetTileSet(lbTileSet* set);
/* Kind 1 clears the tile (its releaseMemory stays), kind 2 the tile set; kind becomes 0. */
void lbResetImage(lbImage* image);

/* A one-tile set that borrows `tile` itself as its array; release it with free(), never
 * with lbDestroyTileSet. `*set` is null when no memory was left. */
void lbCreateTileSetFromTile(lbTile* tile, lbTileSet** set);
/* An image of kind 1 holding a view copy of the tile record; the memory stays the tile's. */
lbError lbCreateImage4Tile(const lbTile* tile, lbImage** image);
/* A set of the same grid whose tiles are vertically mirrored views of the source's,
 * the bands reflected about the set's horizontal centre line. It owns only its record
 * and array: release it with lbDestroyTileSet. */
void lbCreateTileSetMirroredVertically(const lbTileSet* set, lbTileSet** mirrored);

/* Index of the tile that holds (x, y): 515 for an empty grid or a point outside the
 * set, 513 for a point of the set's rectangle that no tile covers. */
lbError lbGetTileIndexAt(const lbTileSet* set, int x, int y, int* index);

/* Copies with the region and offsets of lbCopyTile2Tile, handed to every tile copy in
 * array order; the first failing tile copy ends the operation with its code. */
lbError lbCopyTileSet2Tile(const lbTileSet* set, const lbRect* region, int offX, int offY,
                           lbTile* tile);
lbError lbCopyTile2TileSet(const lbTile* tile, const lbRect* region, int offX, int offY,
                           lbTileSet* set);
lbError lbCopyTileSet2TileSet(const lbTileSet* source, const lbRect* region, int offX, int offY,
                              lbTileSet* target);
/* By kind: 32 from an image of kind 3, 513 into one, 48 for other kinds. */
lbError lbCopyImage2Tile(const lbImage* image, const lbRect* region, int offX, int offY,
                         lbTile* tile);
lbError lbCopyImage2Image(const lbImage* source, const lbRect* region, int offX, int offY,
                          lbImage* target);

/* The same loops over another tile copy, for a product whose tile copy differs from
 * lbCopyTile2Tile; the operations above are these with lbCopyTile2Tile. */
typedef lbError (*lbTileCopy)(const lbTile* source, const lbRect* region, int offX, int offY,
                              lbTile* target);
lbError lbCopyTileSet2TileUsing(lbTileCopy copy, const lbTileSet* set, const lbRect* region,
                                int offX, int offY, lbTile* tile);
lbError lbCopyTile2TileSetUsing(lbTileCopy copy, const lbTile* tile, const lbRect* region, int offX,
                                int offY, lbTileSet* set);
lbError lbCopyTileSet2TileSetUsing(lbTileCopy copy, const lbTileSet* source, const lbRect* region,
                                   int offX, int offY, lbTileSet* target);
lbError lbCopyImage2TileUsing(lbTileCopy copy, const lbImage* image, const lbRect* region, int offX,
                              int offY, lbTile* tile);
lbError lbCopyImage2ImageUsing(lbTileCopy copy, const lbImage* source, const lbRect* region,
                               int offX, int offY, lbImage* target);

/* Destruction gives the data of every tile that owns it back through the tile's own
 * releaseMemory (the heap's free when it has none). A set's array is always freed; an
 * image's set array only when the set owns it. Images of kinds other than 1 and 2
 * give 32 and release nothing. */
lbError lbDestroyTileSet(lbTileSet* set);
lbError lbDestroyImage(lbImage* image);

/* Views share the source's memory and own nothing; the view record is overwritten
 * except its releaseMemory. `data` always addresses the view's top-left sample. */
/* The part of `rect` that lies inside the source. */
lbError lbGetTileCutout(const lbTile* source, const lbRect* rect, lbTile* view);
void lbGetTileMirroredHorizontally(const lbTile* source, lbTile* view);
void lbGetTileMirroredVertically(const lbTile* source, lbTile* view);
/* One stored channel (0-based) as a one-channel tile; 50 for a channel the source lacks. */
lbError lbGetTileChannel(const lbTile* source, int channel, lbTile* view);

#ifdef __cplusplus
}
#endif

#endif
