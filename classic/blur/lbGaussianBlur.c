/* Entry points, border and kernels of the direct-kernel Gaussian blur. */
#include "classic/blur/lbGaussianBlur.h"

#include <math.h>

#include "classic/blur/lbGaussianBlurDirect.h"
#include "classic/tile/lbCopy.h"

/* exp(-(i / sigma)^2 / 2), with the centre always 1; a sigma of 0 or NaN gives 0
 * (or NaN) beyond the centre, which ends every kernel there. */
static double gaussianAt(int i, double sigma) {
    if (i == 0) {
        return 1.0;
    }
    double t = i / sigma;
    return exp(t * -0.5 * t);
}

/* Walks outwards from the centre, whose weight is 1, so a positive sigma gives at least 0. For
   sigma 1 the weight is about 0.0111 at 3 and 0.0003 at 4, so the border is 3. */
lbError lbGaussianBlurGetRequiredBorder(int* border, double sigma) {
    /* Written as a negation so that NaN is refused too; the border is then left unwritten. */
    if (!(sigma > 0.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    int b = 0;
    while (b <= LB_GAUSSIAN_MAX_RADIUS && gaussianAt(b, sigma) > 1.0 / 256.0) {
        ++b;
    }
    *border = b - 1;
    return LB_ERROR_NONE;
}

/* Scales the curve to 255 at the centre and cuts the fractions off. Sigma 1 gives 255, 154, 34 and
   2, so the radius is 3 and the full sum 255 + 2 * 190 = 635. */
void lbGaussianKernelInteger(double sigma, lbGaussianKernel* k) {
    k->radius = 0;
    k->truncateResults = 0;
    k->integerWeight[0] = 255;
    for (int i = 1; i <= LB_GAUSSIAN_MAX_RADIUS; ++i) {
        double w = 255.0 * gaussianAt(i, sigma);
        /* Stopping below 1 keeps zero weights out of the kernel; the negated test also stops on
           NaN. */
        if (!(w >= 1.0)) {
            break;
        }
        k->integerWeight[i] = (int32_t)w;
        k->radius = i;
    }
    k->integerSum = k->integerWeight[0];
    for (int i = 1; i <= k->radius; ++i) {
        k->integerSum += 2 * (int64_t)k->integerWeight[i];
    }
}

void lbGaussianKernelFloat(double sigma, lbSampleType type, lbGaussianKernel* k) {
    double e[LB_GAUSSIAN_MAX_RADIUS + 1];
    double sum = 0.0;
    k->radius = 0; /* the centre, 1, always passes */
    k->truncateResults = 0;
    for (int i = 0; i <= LB_GAUSSIAN_MAX_RADIUS; ++i) {
        double v = gaussianAt(i, sigma);
        /* Float samples use the weight already rounded to float, both for the cutoff and in the
           sum, so the radius can depend on the sample type when a weight lies close to 1/256. */
        if (type == LB_SAMPLE_FLOAT32) {
            float f = (float)v;
            if (!(f > 1.0f / 256.0f)) {
                break;
            }
            v = f;
        } else if (!(v > 1.0 / 256.0)) {
            break;
        }
        e[i] = v;
        sum += i == 0 ? v : 2.0 * v;
        k->radius = i;
    }
    for (int i = 0; i <= k->radius; ++i) {
        /* The sum counted each weight beside the centre twice, so the full kernel adds up to 1 and
           the float stores need no division. */
        k->doubleWeight[i] = e[i] * (1.0 / sum);
        k->floatWeight[i] = (float)k->doubleWeight[i];
    }
}

static lbError blurWithKernel(const lbTile* src, const lbGaussianKernel* kernel, lbTile* dst) {
    if (lbGetChannelCount(src->channelDetails) > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    /* A kernel of the centre alone would reproduce every sample, so the pixels are copied instead
       of filtered. */
    if (kernel->radius == 0) {
        return lbCopyTile2Tile(src, &dst->rect, 0, 0, dst);
    }
    return lbGaussianBlurDirect(src, kernel, dst);
}

lbError lbGaussianBlurTile2TileIntegerWorker1(const lbTile* src, double sigma, lbTile* dst) {
    lbGaussianKernel kernel;
    /* Fills the integer weights only; the float and double arrays stay unset, and the filters
       chosen for integer samples do not read them. */
    lbGaussianKernelInteger(sigma, &kernel);
    return blurWithKernel(src, &kernel, dst);
}

lbError lbGaussianBlurTile2TileFloatWorker1(const lbTile* src, double sigma, lbTile* dst) {
    lbGaussianKernel kernel;
    lbGaussianKernelFloat(sigma, src->sampleType, &kernel);
    return blurWithKernel(src, &kernel, dst);
}

lbError lbGaussianBlurTile2TileGeneric(const lbTile* src, double sigma, lbTile* dst) {
    switch (src->sampleType) {
        case LB_SAMPLE_UINT8:
        case LB_SAMPLE_UINT16:
        case LB_SAMPLE_INT16:
            return lbGaussianBlurTile2TileIntegerWorker1(src, sigma, dst);
        case LB_SAMPLE_FLOAT32:
        case LB_SAMPLE_FLOAT64:
            return lbGaussianBlurTile2TileFloatWorker1(src, sigma, dst);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

lbError lbGaussianBlurTile2Tile(const lbTile* src, lbTile* dst, double sigma) {
    if (!(sigma > 0.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (src->channelDetails != dst->channelDetails || src->sampleType != dst->sampleType) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    return lbGaussianBlurTile2TileGeneric(src, sigma, dst);
}

lbError lbGaussianBlurImage2Image(const lbImage* src, lbImage* dst, double sigma) {
    /* A tile and a tile set begin alike: rectangle, sample type, channel layout. */
    if (src->tile.channelDetails != dst->tile.channelDetails) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    if (src->kind != LB_IMAGE_TILE || dst->kind != LB_IMAGE_TILE) {
        return LB_ERROR_UNSUPPORTED_IMAGE;
    }
    /* Tested after the image kinds and before the sample types, so with several bad arguments this
       order decides which error the caller sees. */
    if (!(sigma > 0.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    if (src->tile.sampleType != dst->tile.sampleType) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    return lbGaussianBlurTile2TileGeneric(&src->tile, sigma, &dst->tile);
}
