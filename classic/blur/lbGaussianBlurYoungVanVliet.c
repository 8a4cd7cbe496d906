/* Entry points, border and coefficients of the recursive Gaussian blur, and the
 * workers that pick the temporary tile and the passes for each sample type. */
#include "classic/blur/lbGaussianBlurYoungVanVliet.h"

#include <math.h>

#include "classic/blur/lbGaussianBlurYoungVanVlietVector.h"
#include "classic/blur/lbGaussianBlurYoungVanVlietWorker.h"
#include "classic/wavelet/lwave_implementation.h"

/* Works out how far a caller must grow the source, the same border lbYvvBlur applies around the
   destination. The cut to int drops the fraction: sigma 6 gives 32.4 and so 32. */
lbError lbGaussianBlurGetRequiredBorderYoungVanVliet(int* border, double sigma) {
    /* Indexed by sigma < 10: the margin jumps from 53 at sigma 9.9 to 200 at 10. */
    static const double upperFactor[2] = {20.0, 5.4};
    /* Written as a negated comparison so that a NaN sigma is refused too. */
    if (!(sigma >= 0.5)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    double b = (sigma < 5.0 ? 5.0 : upperFactor[sigma < 10.0]) * sigma;
    /* Converting a double outside int's range is undefined, so huge products stop here; at sigma
       1e9 the product is 2e10. */
    if (!(b < 2147483647.0)) {
        return LB_ERROR_INVALID_PARAMETER;
    }
    *border = (int)b;
    return LB_ERROR_NONE;
}

/* The square root form stays in its domain because its branch ends at 2.5, where the radicand is
   still about 0.33; it would turn negative near sigma 3.72. At sigma 0.5, the smallest accepted
   value, q is about 0.115. */
double lbYoungVanVlietQ(double sigma) {
    if (sigma <= 2.5) {
        return 3.97156 - 4.14554 * sqrt(1.0 - 0.26891 * sigma);
    }
    return 0.98711 * sigma - 0.96330;
}

/* For positive q every term of b0 is positive, so the divisions cannot meet zero. At sigma 1, q is
   about 0.427, c1 0.570, c2 -0.123, c3 0.011 and B 0.541. */
void lbYoungVanVlietCoefficients(double sigma, lbYvvCoefficients* c) {
    const double q = lbYoungVanVlietQ(sigma);
    const double q2 = q * q, q3 = q * q2, t = q * 2.44413;
    const double b1 = (2.85619 * q2 + t) + 1.26661 * q3;
    const double b2 = (-1.4281 * q2) - 1.26661 * q3;
    const double b3 = q3 * 0.422205;
    const double b0 = (q2 * 1.4281 + (t + 1.57825)) + b3;
    c->c1 = b1 / b0;
    c->c2 = b2 / b0;
    c->c3 = b3 / b0;
    c->B = 1.0 - ((c->c1 + c->c2) + c->c3);
}

/* Layouts of two channels also run three accessor channels; the column-block route later drops
   those whose offsets repeat. */
static int filteredChannels(lbChannelDetails details) {
    return lbGetChannelCount(details) < 2 ? 1 : 3;
}

/* The workers can be called without the entries, so sigma is tested again here; a NaN fails the
   comparison. */
static lbError workerChecks(lbChannelDetails details, double sigma) {
    if (lbGetChannelCount(details) > 3) {
        return LB_ERROR_INVALID_CHANNEL_COUNT;
    }
    return sigma >= 0.5 ? LB_ERROR_NONE : LB_ERROR_INVALID_PARAMETER;
}

/* The temporary type also steers lbYvvBlur: when it equals the destination's type and the tiles do
   not overlap, the destination itself holds the forward column results. */
static lbError tileWorker(const lbTile* src, double sigma, lbTile* dst, lbSampleType tempType) {
    lbError err = workerChecks(src->channelDetails, sigma);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    lbYvvBlurPlan plan = {tempType, LB_BITMAP_PLANAR, filteredChannels(src->channelDetails),
                          lbYvvUseSSE2(), lbYvvRunPass};
    /* A side carries either a tile or a set, and the other pointer stays null, which is how
       lbYvvBlur tells them apart. */
    return lbYvvBlur((lbYvvSide){src, NULL}, (lbYvvSide){dst, NULL}, sigma, &plan);
}

lbError lbGaussianBlurYoungVanVlietWorker3(const lbTile* src, double sigma, lbTile* dst) {
    return tileWorker(src, sigma, dst, src->sampleType);
}

/* Float intermediates keep the fractions between passes; separate tiles then go through the column
   blocks, overlapping ones through a temporary tile. */
lbError lbGaussianBlurYoungVanVlietWorkerUInt(const lbTile* src, double sigma, lbTile* dst) {
    return tileWorker(src, sigma, dst, LB_SAMPLE_FLOAT32);
}

lbError lbGaussianBlurYoungVanVlietWorker3TileSet(const lbTileSet* src, double sigma,
                                                  lbTileSet* dst) {
    lbError err = workerChecks(src->channelDetails, sigma);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    /* Tested after channels and sigma, so those errors win when several apply. */
    if (src->columns <= 0 || src->rows <= 0 || dst->columns <= 0 || dst->rows <= 0) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    /* Unlike the tile route for 8- and 16-bit samples, the temporary tile takes the set's own
       sample type. */
    lbYvvBlurPlan plan = {src->sampleType, LB_BITMAP_PLANAR, filteredChannels(src->channelDetails),
                          lbYvvUseSSE2(), lbYvvRunPass};
    return lbYvvBlur((lbYvvSide){NULL, src}, (lbYvvSide){NULL, dst}, sigma, &plan);
}

/* pixelRows copies 16 bytes from a pixel's address as channels 0 to 3, so a channel stride of -4
   must not qualify. */
int lbGaussianBlurYoungVanVlietIsPackedFloat4(const lbTile* tile) {
    return tile->sampleType == LB_SAMPLE_FLOAT32 && lbGetChannelCount(tile->channelDetails) == 4 &&
           lbGetBitmapFormat(tile) == LB_BITMAP_INTERLEAVED && lbIsDim2PackedTile(tile) &&
           tile->channelStride == (int32_t)sizeof(float);
}

/* Once this passes, the source's type and layout stand for both sides, which lets the entries
   switch on the source alone. */
static lbError entryChecks(lbChannelDetails srcDetails, lbSampleType srcType,
                           lbChannelDetails dstDetails, lbSampleType dstType, double sigma) {
    if (srcDetails != dstDetails || srcType != dstType) {
        return LB_ERROR_UNSUPPORTED_COMBINATION;
    }
    return sigma >= 0.5 ? LB_ERROR_NONE : LB_ERROR_INVALID_PARAMETER;
}

lbError lbGaussianBlurTile2TileYoungVanVliet(const lbTile* src, lbTile* dst, double sigma) {
    lbError err = entryChecks(src->channelDetails, src->sampleType, dst->channelDetails,
                              dst->sampleType, sigma);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    /* Both tiles must qualify. If only one does, the four-channel pair falls through to Worker3,
       which refuses it for its channel count. */
    if (lbGaussianBlurYoungVanVlietIsPackedFloat4(src) &&
        lbGaussianBlurYoungVanVlietIsPackedFloat4(dst)) {
        /* Any selector other than SSE2 takes the portable form. */
        if (lumo_NVFunctions_GetImplementation() == lwave_SelectorSSE2) {
            return lbGaussianBlurTile2TileYoungVanVlietVWorker2SSE2(src, sigma, dst);
        }
        return lbGaussianBlurTile2TileYoungVanVlietVWorker2ANSIC(src, sigma, dst);
    }
    switch (src->sampleType) {
        case LB_SAMPLE_UINT8:
        case LB_SAMPLE_UINT16:
            return lbGaussianBlurYoungVanVlietWorkerUInt(src, sigma, dst);
        case LB_SAMPLE_FLOAT32:
        case LB_SAMPLE_FLOAT64:
            return lbGaussianBlurYoungVanVlietWorker3(src, sigma, dst);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}

/* Sets have no packed float path, so four channels are refused by the worker whatever their
   arrangement. */
lbError lbGaussianBlurTileSet2TileSetYoungVanVliet(const lbTileSet* src, lbTileSet* dst,
                                                   double sigma) {
    lbError err = entryChecks(src->channelDetails, src->sampleType, dst->channelDetails,
                              dst->sampleType, sigma);
    if (err != LB_ERROR_NONE) {
        return err;
    }
    switch (src->sampleType) {
        case LB_SAMPLE_UINT8:
        case LB_SAMPLE_UINT16:
        case LB_SAMPLE_FLOAT32:
        case LB_SAMPLE_FLOAT64:
            return lbGaussianBlurYoungVanVlietWorker3TileSet(src, sigma, dst);
        default:
            return LB_ERROR_UNSUPPORTED_SAMPLE_TYPE;
    }
}
