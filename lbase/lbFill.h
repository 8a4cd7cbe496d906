#pragma once
// Whole-tile operations: fills with one value, the linear transform of float tiles and 256-bin
// histograms of a tile's first channel.

#include "lbase/lbTypes.h"

struct lb8BitHistogram {
    int64_t count;
    int32_t bins[256];
};

lbError lbFillTileFloat32(lbTile* tile, float value);
lbError lbFillTileUInt32(uint32_t value, lbTile* tile);
lbError lbFillTileInt32(int32_t value, lbTile* tile);
// v * a + b on every sample of a float tile; other sample types are refused with 33.
lbError lbLinearTransformTileFloat32(lbTile* tile, float a, float b);

lbError lbReset8BitHistogram(lb8BitHistogram* histogram, uint32_t value);
lbError lbAddTo8BitHistogramFromUIntTile(lbTile* tile, lb8BitHistogram* histogram);
lbError lbAddTo8BitHistogramFromUIntTileSet(lbTileSet* set, lb8BitHistogram* histogram);
lbError lbAddTo8BitHistogramFromFloatTile(lbTile* tile, lb8BitHistogram* histogram, float low,
                                          float high);
lbError lbAddTo8BitHistogramFromFloatTileSet(lbTileSet* set, lb8BitHistogram* histogram, float low,
                                             float high);
