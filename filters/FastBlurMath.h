#pragma once

#include <vector>

#include "common/libs/stdlib/math/GenVec.h"
#include "filtering/FilterData.h"
#include "imaging/ImagePyramid.h"

// The arithmetic both fast-blur implementations share: the radius, the sigma of a pyramid level,
// the kernel and the choice of the coarser level a blur reads. The radius is the Gaussian's sigma
// (weights exp(-x^2 / (2 sigma^2))) in full-resolution pixels.
namespace lumo {
namespace filtering {

// The smallest power of two p from 1 on with dst * p >= src.
int getPowerOfTwoScale(int src, int dst);

// "absoluteRadius" when above 0, else "blurRadius" times the diagonal of ("originalWidth",
// "originalHeight").
double computeBlurRadius(const FilterData& data);

// The sigma in pixels of an image of `dstSize` in a pyramid whose level 0 has `srcSize`. An
// "originalWidth" under half the width of level 0 has no meaning (the preview's reduction factor
// would be 0): such a level is taken as unblurred, sigma 0.
double computeLevelSigma(const FilterData& data, const lumo::math::Vec2i& srcSize,
                         const lumo::math::Vec2i& dstSize);

// floor(3 sigma), at most maxTiledFilterBorder(); 0 for sigma <= 0.
int computeKernelRadius(double sigma);

// The tap positions i * scalingFactor, i = 0 .. r, of a kernel laid out on a level
// `scalingFactor` times coarser; returns r. No blur (sigma <= 0 or NaN) gives no taps.
int computeSamplingPoints(std::vector<double>& samplingPoints, double sigma, double scalingFactor);

// The normalised weights of the taps: w0 + 2 (w1 + ... + wr) = 1.
void computeKernel(std::vector<double>& kernel, const std::vector<double>& samplingPoints,
                   double sigma);

// The largest kernel radius the tiled filters allow: half the renderer's smaller texture side
// less one, at most 511; 511 without a renderer.
int maxTiledFilterBorder();

// How many levels coarser than its own a level of sigma `sigma` reads: ceil(log2 sigma) less
// `offset`, never below 0; 0 for a sigma of 0 or one whose logarithm is not finite.
int fastBlurLevelOffset(double sigma, int offset);

// The level of `pyramid` that level `ownLevel` blurs from under the parameters of `data`: its
// own level plus fastBlurLevelOffset, at most the last level, and no level under 4 x 4 pixels
// unless it is the own level.
int fastBlurInputLevel(const FilterData& data, const lumo::imaging::ImagePyramid& pyramid,
                       int ownLevel);

// The rectangle of a level `scale` times coarser whose pixels resample `rect`: the corners
// mapped in single precision to (x0 + 0.5) / s - 0.5 and (x1 - 0.5) / s + 0.5, rounded
// outwards; one pixel more on every side for bicubic resampling when scale > 1.
lumo::math::Recti fastBlurCoarseRect(const lumo::math::Recti& rect, int scale, bool bicubic);

// Adds the six parameters of every fast-blur filter, in their order.
void addFastBlurParameters(FilterData& data);

}  // namespace filtering
}  // namespace lumo
