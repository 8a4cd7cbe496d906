/* Per-channel statistics of a tile (channels 0, 1, 2; a one-channel tile repeats its
 * channel) and the two dithering operations. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_STATISTICS_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_STATISTICS_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Means scaled to [0, 1] by the full scale (255, 65535, 1, 1 for u8, u16, float,
 * double); 33 for another sample type. */
lbError rinmoor2_statistics_getMean(const lbTile* tile, double mean[3]);
lbError rinmoor2_statistics_getMeanAndSumOfSquares(const lbTile* tile, double mean[3],
                                                   double squares[3]);
/* Raw sample extremes; an empty tile leaves the outputs as they were. */
lbError rinmoor2_statistics_getMaximum(const lbTile* tile, double maximum[3]);
lbError rinmoor2_statistics_getMinimum(const lbTile* tile, double minimum[3]);

/* destination = source + a small pseudo-random offset, sample by sample (float tiles
 * of one or three channels). */
lbError rinmoor2_dither(const lbTile* source, lbTile* destination);
/* Spreads exact - stored over the stored tile's neighbours (Floyd-Steinberg). */
lbError rinmoor2_ditherFloydSteinberg(const lbTile* exact, lbTile* stored);

#ifdef __cplusplus
}
#endif

#endif
