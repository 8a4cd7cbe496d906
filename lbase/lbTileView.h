#pragma once
// Views: records that address part of another tile's memory, or the same memory mirrored or
// reduced to one channel, without owning it. A view must not outlive its source; destroying a
// view, or a set of views, frees only records. Operations whose out record may be the source
// change it in place (it must not be locked then).

#include "lbase/lbTypes.h"

// The region must lie inside the source; it is clipped to it.
lbError lbGetTileCutout(const lbTile* source, const lbRect* region, lbTile* out);
lbError lbCreateTileView(const lbTile* tile, lbTile** out);
lbError lbCreateTileSetFromTile(const lbTile* tile, lbTileSet** out);
lbError lbCreateTileSetView(const lbTileSet* set, lbTileSet** out);
lbError lbGetTileSetCutout(const lbTileSet* set, const lbRect* region, lbTileSet** out);
lbError lbTranslateTileSet(lbTileSet* set, int32_t dx, int32_t dy);
lbError lbGetTileMirroredHorizontally(const lbTile* tile, lbTile* out);
lbError lbGetTileMirroredVertically(const lbTile* tile, lbTile* out);
lbError lbCreateTileSetMirroredHorizontally(const lbTileSet* set, lbTileSet** out);
lbError lbCreateTileSetMirroredVertically(const lbTileSet* set, lbTileSet** out);
lbError lbGetTileChannel(const lbTile* tile, int32_t channel, lbTile* out);
lbError lbGetTileSetChannel(const lbTileSet* set, int32_t channel, lbTileSet** out);
