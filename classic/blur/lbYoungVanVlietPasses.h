/* The recursive Gaussian's one-dimensional passes. Each runs the causal third-order
 * recursion w = B x + c1 w1 + c2 w2 + c3 w3 along lines firstLine .. lastLine (rows for
 * the horizontal passes, columns for the vertical ones): the state starts from the raw
 * samples at runStart - 3 .. runStart - 1, positions runStart .. writeStart - 1 only
 * warm it up, and writeStart .. runEnd are written. A backward pass is a forward pass
 * over mirrored views. Reads outside a tile repeat its edge samples; `src` and `dst`
 * may be the same tile. Each pass reads the sample types from its tiles and filters
 * in double whatever they are; 8- and 16-bit results are written rounded to nearest
 * and clamped. The single-channel passes filter channel 1 of the pixel accessor, the
 * three-channel passes channels 1 to 3. */
#ifndef CLASSIC_BLUR_LBYOUNGVANVLIETPASSES_H
#define CLASSIC_BLUR_LBYOUNGVANVLIETPASSES_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

#define LB_YVV_PASS_ARGUMENTS(Source, Destination)                                            \
    int firstLine, int lastLine, int runStart, int writeStart, int runEnd, const Source *src, \
        Destination *dst, float B, float c1, float c2, float c3

/* Tile to tile, for every served sample type. */
void lbGaussianBlurYoungVanVlietHorizontalSingleChannel3(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietHorizontalThreeChannels3(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietVerticalSingleChannel3(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietVerticalThreeChannels3(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));

/* The first horizontal pass of the tile-set blur reads a set; its last vertical pass
 * writes one. */
void lbGaussianBlurYoungVanVlietHorizontalSingleChannel3FromSet(LB_YVV_PASS_ARGUMENTS(lbTileSet,
                                                                                      lbTile));
void lbGaussianBlurYoungVanVlietHorizontalThreeChannels3FromSet(LB_YVV_PASS_ARGUMENTS(lbTileSet,
                                                                                      lbTile));
void lbGaussianBlurYoungVanVlietVerticalSingleChannel3ToSet(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                  lbTileSet));
void lbGaussianBlurYoungVanVlietVerticalThreeChannels3ToSet(LB_YVV_PASS_ARGUMENTS(lbTile,
                                                                                  lbTileSet));

/* The first and last passes of the 8- and 16-bit tile blur: an integer tile into a
 * float tile, and a float tile into an integer tile. */
void lbGaussianBlurYoungVanVlietHorizontalSingleChannelUInt(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietHorizontalThreeChannelsUInt(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietVerticalSingleChannelUInt(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));
void lbGaussianBlurYoungVanVlietVerticalThreeChannelsUInt(LB_YVV_PASS_ARGUMENTS(lbTile, lbTile));

#ifdef __cplusplus
}
#endif

#endif
