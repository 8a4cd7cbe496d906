/* Tile sets (regular grids of tiles), images that stand for a tile or a tile set,
 * and views: tile records that show a cut-out, a mirror image or one channel of
 * another tile's memory without copying it. */
#ifndef CLASSIC_TILE_LBTILESET_H
#define CLASSIC_TILE_LBTILESET_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Index of the tile that holds (x, y): 515 for an empty grid or a point outside the
 * set, 513 for a point of the set's rectangle that no tile covers. */
lbError lbGetTileIndexAt(const lbTileSet* set, int x, int y, int* index);

#ifdef __cplusplus
}
#endif

#endif
