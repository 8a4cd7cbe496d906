#pragma once
// Copies of regions between tiles, tile sets and images with sample-type and channel-layout
// conversion. The region is in source coordinates (null: the whole source); source pixel
// (x, y) lands on destination pixel (x + dx, y + dy); every tile pair is clipped on its own.

#include "lbase/lbTypes.h"

lbError lbCopyTile2Tile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                        lbTile* destination);
lbError lbCopyTileSet2Tile(lbTileSet* source, const lbRect* region, int32_t dx, int32_t dy,
                           lbTile* destination);
lbError lbCopyTile2TileSet(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                           lbTileSet* destination);
lbError lbCopyTileSet2TileSet(lbTileSet* source, const lbRect* region, int32_t dx, int32_t dy,
                              lbTileSet* destination);
lbError lbCopyImage2Tile(lbImage* source, const lbRect* region, int32_t dx, int32_t dy,
                         lbTile* destination);
lbError lbCopyImage2Image(lbImage* source, const lbRect* region, int32_t dx, int32_t dy,
                          lbImage* destination);

// A new tile over the region (clipped to the source) holding its converted copy.
lbError lbCreateTileCopy(lbTile* source, const lbRect* region, lbSampleType sampleType,
                         lbChannelDetails details, lbBitmapFormat format, lbTile** tile);

// The conversion families; they do not clip: the region must lie inside the source and,
// moved by the offsets, inside the destination.
lbError lbCopy2SingleChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                 lbTile* destination);
lbError lbCopy2TwoChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                              lbTile* destination);
lbError lbCopy2ThreeChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                lbTile* destination);
lbError lbCopy2RGBThreeChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                                   lbTile* destination);
lbError lbCopy2FourChannelTile(lbTile* source, const lbRect* region, int32_t dx, int32_t dy,
                               lbTile* destination);
