/* Helpers that tile, tile-set and image code share. Not part of the public interface. */
#ifndef CLASSIC_TILE_LBTILESETINTERNAL_H
#define CLASSIC_TILE_LBTILESETINTERNAL_H

#include "classic/tile/lbTile.h"

/* columns x rows, or 0 for a set without tiles. */
int lbTileCount(const lbTileSet* set);
/* Gives owned data back through the tile's releaseMemory (free() when it has none)
 * and clears `data`. */
void lbReleaseTileData(lbTile* tile);
void lbReleaseTileSetData(lbTileSet* set);

#endif
