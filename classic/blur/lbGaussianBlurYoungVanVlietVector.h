/* The recursive blur of packed four-channel float tiles, whose rows are filtered
 * whole pixels at a time: in SSE2 a pixel is one vector. Both forms give the same
 * samples as each other and as the channel-by-channel float passes. */
#ifndef CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIETVECTOR_H
#define CLASSIC_BLUR_LBGAUSSIANBLURYOUNGVANVLIETVECTOR_H

#include "classic/blur/lbYoungVanVlietPasses.h"

#ifdef __cplusplus
extern "C" {
#endif

/* 513 for sigma below 0.5, or what lbCreateTile returns for the temporary tile. */
lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2SSE2(const lbTile* src, double sigma,
                                                         lbTile* dst);
lbError lbGaussianBlurTile2TileYoungVanVlietVWorker2ANSIC(const lbTile* src, double sigma,
                                                          lbTile* dst);

/* The horizontal pass over whole pixels, with the arguments of the scalar passes;
 * `src` and `dst` are packed float tiles or views of them and may be the same. */
void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2SSE2(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                         lbTile));
void lbGaussianBlurTile2TileYoungVanVlietHorizontalVectorized2ANSIC(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                          lbTile));

#ifdef __cplusplus
}
#endif

#endif
