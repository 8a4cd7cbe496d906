/* The direct-kernel Gaussian blur: a sampled, truncated and normalised Gaussian kernel
 * applied separably, rows of the source into an intermediate tile and its columns into
 * the destination. Serves 8- and 16-bit unsigned, 16-bit signed, float and double
 * samples with one to three channels. Every destination pixel is written; reads
 * outside the source repeat its edge samples. A caller that wants the blur exact up
 * to the destination's edges grows the source by the required border. Integer
 * samples are filtered with integer weights, summed without overflow, and written
 * rounded to nearest (truncated toward zero for kernels that ask for it) and clamped to
 * the sample range. */
#ifndef CLASSIC_BLUR_LBGAUSSIANBLUR_H
#define CLASSIC_BLUR_LBGAUSSIANBLUR_H

#include "classic/tile/lbTile.h"

#ifdef __cplusplus
extern "C" {
#endif

enum { LB_GAUSSIAN_MAX_RADIUS = 599 };

/* 513 for sigma <= 0 (and for a source that shares no row or column with the
 * destination grown by the radius), 514 for different channel layouts or sample
 * types, 33 for an unserved sample type, 34 for more than three channels, 50 for a
 * layout without channels, 4 when memory runs out. A failed call leaves the
 * destination unchanged. */
lbError lbGaussianBlurTile2Tile(const lbTile* src, lbTile* dst, double sigma);
/* The same without the argument checks: the sample type is the source's, and the
 * kernel is formed from |sigma| (sigma 0 copies). */
lbError lbGaussianBlurTile2TileGeneric(const lbTile* src, double sigma, lbTile* dst);
/* Between two images that each hold one tile; 32 for any other kind. */
lbError lbGaussianBlurImage2Image(const lbImage* src, lbImage* dst, double sigma);
/* The largest b <= 599 whose Gaussian weight exp(-b^2 / (2 sigma^2)) exceeds 1/256. */
lbError lbGaussianBlurGetRequiredBorder(int* border, double sigma);

/* The workers: 8- and 16-bit unsigned and 16-bit signed samples, and float and double. */
lbError lbGaussianBlurTile2TileIntegerWorker1(const lbTile* src, double sigma, lbTile* dst);
lbError lbGaussianBlurTile2TileFloatWorker1(const lbTile* src, double sigma, lbTile* dst);

/* The kernel's half: w[0] .. w[radius]; integer weights and their full sum for
 * integer samples, weights divided by their sum for float samples. */
typedef struct _lbGaussianKernel {
    int radius;
    int32_t integerWeight[LB_GAUSSIAN_MAX_RADIUS + 1];
    int64_t integerSum;
    float floatWeight[LB_GAUSSIAN_MAX_RADIUS + 1];
    double doubleWeight[LB_GAUSSIAN_MAX_RADIUS + 1];
    int truncateResults; /* integer results truncated instead of rounded; 0 from the makers */
} lbGaussianKernel;

void lbGaussianKernelInteger(double sigma, lbGaussianKernel* kernel);
void lbGaussianKernelFloat(double sigma, lbSampleType type, lbGaussianKernel* kernel);

#ifdef __cplusplus
}
#endif

#endif
