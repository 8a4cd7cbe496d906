// Keswick's direct-kernel Gaussian: the shared kernel and separable passes of
// classic/blur, with the product's rules: integer results truncated toward zero (not
// rounded), a radius of 0 as the product's tile copy, sums that cannot overflow.
#ifndef PLUGIN_KESWICK_BLUR_KSWGAUSSIANBLUR_H
#define PLUGIN_KESWICK_BLUR_KSWGAUSSIANBLUR_H

#include "classic/tile/lbTile.h"

namespace keswick {

// 513 for sigma 0 or less or not a number, then 514 for tiles of different channel
// details or sample types, 33 for a sample type other than 8, 16, 0x10010, float and
// double; the worker's code otherwise. Nothing is written on an error.
lbError lbGaussianBlurTile2Tile(const lbTile* source, lbTile* destination, double sigma);
// By the source's sample type, without the checks of the tile entry (33 for others).
lbError lbGaussianBlurTile2TileGeneric(const lbTile* source, double sigma, lbTile* destination);
// Between two one-tile images: 514 for channel details, 32 for other kinds, then as above.
lbError lbGaussianBlurImage2Image(const lbImage* source, lbImage* destination, double sigma);

// The workers: 34 for more than three channels, 4 when memory runs out.
template <typename T>
lbError lbGaussianBlurTile2TileIntegerWorker1(const lbTile* source, double sigma,
                                              lbTile* destination);
template <typename T>
lbError lbGaussianBlurTile2TileFloatWorker1(const lbTile* source, double sigma,
                                            lbTile* destination);

}  // namespace keswick

#endif
