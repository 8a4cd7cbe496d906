/* The recursive Gaussian blur after Young and van Vliet: a third-order recursion run
 * forwards and backwards along the rows, then along the columns, at a cost per sample
 * that does not grow with sigma. Served: 8- and 16-bit unsigned, float and double
 * samples with one to three channels, and four-channel packed float tiles. Only the
 * part of the destination that the source covers is written; a caller that wants the
 * blur exact up to the destination's edges grows the source by the required border. */
#ifndef CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIET_H
#define CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIET_H

#include "classic/blur/lbYoungVanVlietKernel.h"
#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 514 for tiles of different channel layouts or sample types, 513 for sigma below 0.5
 * (or a border too large for an int), 33 for an unserved sample type, 34 for more than
 * three channels outside the packed float path, 4 when memory runs out. */
lbError lbGaussianBlurTile2TileYoungVanVliet(const lbTile* src, lbTile* dst, double sigma);
/* As the tile blur, plus 515 for a set without tiles. */
lbError lbGaussianBlurTileSet2TileSetYoungVanVliet(const lbTileSet* src, lbTileSet* dst,
                                                   double sigma);
/* trunc(k sigma), k = 5 below sigma 5, 5.4 below 10 and 20 from 10 on; 513 for sigma
 * below 0.5 or a border beyond an int, `border` then unchanged. */
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(int* border, double sigma);

/* Young and van Vliet's q for sigma, and c1 = b1 / b0, c2 = b2 / b0, c3 = b3 / b0 from
 * it in double, with B = 1 - (c1 + c2 + c3) so that every pass has a gain of exactly 1
 * (rounded to float, the coefficients give a gain off by 1.4 % at sigma 100). */
double lbYoungVanVlietQ(double sigma);
void lbYoungVanVlietCoefficients(double sigma, lbYvvCoefficients* coefficients);

/* The workers behind the entries; each refuses more than three channels (34), then
 * sigma below 0.5 (513). Worker3 keeps its intermediate results in the sample type
 * (float and double tiles), WorkerUInt in float (8- and 16-bit tiles). */
lbError lbGaussianBlurYoungVanVlietWorker3(const lbTile* src, double sigma, lbTile* dst);
lbError lbGaussianBlurYoungVanVlietWorkerUInt(const lbTile* src, double sigma, lbTile* dst);
lbError lbGaussianBlurYoungVanVlietWorker3TileSet(const lbTileSet* src, double sigma,
                                                  lbTileSet* dst);

/* Whether a tile takes the packed float path: float samples, four channels, pixels of
 * four adjacent floats in rising order (channel stride +4) without gaps. */
int lbGaussianBlurYoungVanVlietIsPackedFloat4(const lbTile* tile);

#ifdef __cplusplus
}
#endif

#endif
