/* The format-converting tile copy: a region of one tile into another at a pixel
 * offset, converting layout, sample type and channel arrangement on the way. */
#ifndef CLASSIC_TILE_LBCOPY_H
#define CLASSIC_TILE_LBCOPY_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Copies `region` of `source` (null: all of it; image coordinates of the source) so
 * that source pixel (x, y) lands on target pixel (x + offX, y + offY), clipped to
 * both tiles. Target samples outside the copied region keep their values. Source and
 * target may share memory only pixel for pixel (as when red and blue are exchanged
 * in place). */
lbError lbCopyTile2Tile(const lbTile* source, const lbRect* region, int offX, int offY,
                        lbTile* target);

/* Creates a tile of the given kind over the source's rectangle, clipped to `region`,
 * and fills it by lbCopyTile2Tile; `*copy` is written only on success. */
lbError lbCreateTileCopy(const lbTile* source, const lbRect* region, lbSampleType sampleType,
                         lbChannelDetails channelDetails, lbBitmapFormat format, lbTile** copy);

/* The per-family copies, chosen by the target's channels. They do not clip: the
 * region must lie inside the source and, shifted by the offsets, inside the target.
 * A grey target takes the mean of the source's red, green and blue; an RGB target
 * (either order) takes the colours by role; the others copy channel by channel. */
lbError lbCopy2SingleChannelTile(const lbTile* source, const lbRect* region, int offX, int offY,
                                 lbTile* target);
lbError lbCopy2TwoChannelTile(const lbTile* source, const lbRect* region, int offX, int offY,
                              lbTile* target);
lbError lbCopy2ThreeChannelTile(const lbTile* source, const lbRect* region, int offX, int offY,
                                lbTile* target);
lbError lbCopy2RGBThreeChannelTile(const lbTile* source, const lbRect* region, int offX, int offY,
                                   lbTile* target);
lbError lbCopy2FourChannelTile(const lbTile* source, const lbRect* region, int offX, int offY,
                               lbTile* target);

#ifdef __cplusplus
}
#endif

#endif
