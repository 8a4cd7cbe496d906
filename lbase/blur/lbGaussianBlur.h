#pragma once
// The Gaussian blur by direct convolution with a truncated kernel, rows into an intermediate
// tile and columns into the destination. The destination is blurred whole; the source supplies
// the pixels in and around it (edges are repeated where it lacks them). Integer formats sum in
// 64 bits, so no sigma overflows them.

#include "lbase/lbTypes.h"

lbError lbGaussianBlurGetRequiredBorder(int32_t* border, double sigma);
lbError lbGaussianBlurTile2Tile(lbTile* source, lbTile* destination, double sigma);
lbError lbGaussianBlurTileSet2TileSet(lbTileSet* source, lbTileSet* destination, double sigma);

// The half-size n and the taps w(0..n) of the kernel of the sample type; integer kernels hold
// the weights out of 255 and their sum, floating ones are normalised.
struct lbGaussianKernel {
    int32_t n = 0;
    double weights[600] = {};
    int64_t integerWeights[600] = {};
    int64_t integerSum = 0;
};
lbGaussianKernel lbGaussianKernelFor(lbSampleType type, double sigma);
