// Keswick's tile copy: clipping and offsets as in the shared copy, row moves between
// tiles of one packed format, and otherwise the product's two conversion families,
// chosen by the destination: one channel (the unscaled average of red, green and blue)
// or three (colour by colour, unsigned integers mapped onto 0 to 1 for floating types).
// Every conversion clamps into the destination's range, truncating; NaN gives 0.
#ifndef PLUGIN_KESWICK_TILE_KSWCOPY_H
#define PLUGIN_KESWICK_TILE_KSWCOPY_H

#include "classic/tile/lbTile.h"
#include "classic/tile/lbTileSet.h"

namespace keswick {

// Source pixel (x, y) of `clip` (null: the whole source) goes to (x + dx, y + dy) of the
// destination; pixels outside either tile are skipped. Converting copies: 50 between
// different channel counts into neither a grey (0x10001) nor an RGB (0x30001, 0x30002)
// destination, 3 for two or four channels, 49 for a source that is not unsigned 8- or
// 16-bit, float or double (or a destination type outside the ten codes). Nothing is
// written on an error.
lbError lbCopyTile2Tile(const lbTile* source, const lbRect* clip, int dx, int dy,
                        lbTile* destination);
// A new tile of the given kind over the source's rectangle cut to `clip`, filled by the
// copy; `*out` is written only on success.
lbError lbCreateTileCopy(const lbTile* source, const lbRect* clip, lbSampleType sampleType,
                         lbChannelDetails channelDetails, lbBitmapFormat layout, lbTile** out);

// Copies between tile sets and images: the shared loops (array order, the first failing
// copy ends the operation with its code; kinds as the shared image copies) over this
// tile copy, so every inner copy converts as the product does.
inline lbError lbCopyTileSet2Tile(const lbTileSet* set, const lbRect* clip, int dx, int dy,
                                  lbTile* destination) {
    return ::lbCopyTileSet2TileUsing(lbCopyTile2Tile, set, clip, dx, dy, destination);
}
inline lbError lbCopyTile2TileSet(const lbTile* source, const lbRect* clip, int dx, int dy,
                                  lbTileSet* set) {
    return ::lbCopyTile2TileSetUsing(lbCopyTile2Tile, source, clip, dx, dy, set);
}
inline lbError lbCopyTileSet2TileSet(const lbTileSet* source, const lbRect* clip, int dx, int dy,
                                     lbTileSet* destination) {
    return ::lbCopyTileSet2TileSetUsing(lbCopyTile2Tile, source, clip, dx, dy, destination);
}
inline lbError lbCopyImage2Tile(const lbImage* image, const lbRect* clip, int dx, int dy,
                                lbTile* destination) {
    return ::lbCopyImage2TileUsing(lbCopyTile2Tile, image, clip, dx, dy, destination);
}
inline lbError lbCopyImage2Image(const lbImage* source, const lbRect* clip, int dx, int dy,
                                 lbImage* destination) {
    return ::lbCopyImage2ImageUsing(lbCopyTile2Tile, source, clip, dx, dy, destination);
}
// A one-tile image viewing the tile (the shared image of a tile: the product's is the
// same); release it with lbDestroyImage, before the tile goes.
inline lbError lbCreateImage4Tile(const lbTile* tile, lbImage** out) {
    return ::lbCreateImage4Tile(tile, out);
}

// The dispatchers of the converting path; the region lies inside both tiles.
lbError copy2SingleChannelTile(const lbTile* source, const lbRect* region, int dx, int dy,
                               lbTile* destination);
lbError copy2ThreeChannelTile(const lbTile* source, const lbRect* region, int dx, int dy,
                              lbTile* destination);

}  // namespace keswick

#endif
