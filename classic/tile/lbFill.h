/* Whole-tile sample operations: fills, the linear transform of float tiles and 256-bin
 * histograms of a tile's first channel. */
#ifndef CLASSIC_TILE_LBFILL_H
#define CLASSIC_TILE_LBFILL_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Stores `value` into every channel of every pixel; the caller picks the instance that
 * matches the tile's sample type. 34 for 0 or more than 4 channels. */
lbError lbFillTileWorker_u8(unsigned char value, lbTile* tile);
lbError lbFillTileWorker_u16(unsigned short value, lbTile* tile);
lbError lbFillTileWorker_u32(unsigned int value, lbTile* tile);
lbError lbFillTileWorker_s8(signed char value, lbTile* tile);
lbError lbFillTileWorker_s16(short value, lbTile* tile);
lbError lbFillTileWorker_s32(int value, lbTile* tile);
lbError lbFillTileWorker_f32(float value, lbTile* tile);
lbError lbFillTileWorker_f64(double value, lbTile* tile);

/* Fills an unsigned 8-, 16- or 32-bit tile; for the narrower types the value is read as
 * signed and clamped. 49 for other sample types. */
lbError lbFillTileUInt32(uint32_t value, lbTile* tile);

/* v becomes v * scale + offset in every channel of a float tile, the product rounded to
 * float before the addition. 34 for 0 or more than 4 channels. */
lbError lbLinearTransformTileFloat32(lbTile* tile, float scale, float offset);

typedef struct _lb8BitHistogram {
    uint64_t count; /* samples of the last tile added */
    uint32_t bins[256];
} lb8BitHistogram;

lbError lbReset8BitHistogram(lb8BitHistogram* histogram, uint32_t value);
/* Adds the first stored channel of an unsigned 8-, 16- or 32-bit tile by its most
 * significant byte; 33 for other sample types. */
lbError lbAddTo8BitHistogramFromUIntTile(const lbTile* tile, lb8BitHistogram* histogram);
/* Adds the first channel of a float tile, minimum ... maximum cut into 256 equal bins
 * (values beyond fall into the end bins, NaN into bin 0); 33 for other sample types. */
lbError lbAddTo8BitHistogramFromFloatTile(const lbTile* tile, lb8BitHistogram* histogram,
                                          float minimum, float maximum);

#ifdef __cplusplus
}
#endif

#endif
