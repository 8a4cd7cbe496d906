/* Measurement of one feature rectangle, and the magnitude statistics of a band. */
#include <math.h>

#include "classic/blur/lbGaussianBlur.h"
#include "classic/blur/lbGaussianBlurYoungVanVliet.h"
#include "classic/tile/lbTileSet.h"
#include "plugin/rinmoor/engine/rinmoor2_profile.h"
#include "plugin/rinmoor/engine/rinmoor2_statistics.h"
#include "plugin/rinmoor/engine/rinmoor2_tileAccess.h"
#include "plugin/rinmoor/engine/rinmoor2_wavelet.h"

/* Turns one rectangle of a YCbCr tile into a trait: its size, its three channel means, and per
   channel and level an amplitude and a smoothness. The amplitude is the largest absolute value
   found in the three detail bands of a five-level wavelet transform, which is built and destroyed
   for each channel in turn. Separate helpers gather magnitude totals and a histogram and derive
   from them the magnitude below which a given share of the total lies. Two thin wrappers pass
   blurs on to the shared blur code. */
static const float SMOOTHNESSMATRIX[3][5] = {{0.8f, 0.5f, 0.1f, 0.05f, 0.01f},
                                             {0.2f, 0.1f, 0.05f, 0.01f, 0.001f},
                                             {0.2f, 0.1f, 0.05f, 0.01f, 0.001f}};
/* At 0 this makes every smoothness measured here 0, whatever the matrix holds. Averaging keeps it
   0 in the profile, and the floor knots of the thresholds become 0 with it. */
static const float SMOOTHNESS_WEIGHT = 0.0f;

lbError rinmoor2_getTotalAndMax(const lbTile* tile, const lbRect* rect, double* total,
                                double* maximum) {
    *total = 0.0;
    *maximum = 0.0;
    /* Starting from 0 means that an empty rectangle reports a total and a maximum of 0. */
    float largest = 0.0f;
    for (int y = rect->y; y < rect->y + rect->height; ++y) {
        for (int x = rect->x; x < rect->x + rect->width; ++x) {
            float m = fabsf(*rinmoor2_floatAt(tile, 0, x, y));
            if (m > largest) {
                largest = m;
            }
            *total += m;
        }
    }
    *maximum = largest;
    return LB_ERROR_NONE;
}

lbError rinmoor2_createHistogram(const lbTile* tile, const lbRect* rect, double range,
                                 int32_t histogram[RINMOOR2_HISTOGRAM_BINS]) {
    for (int i = 0; i < RINMOOR2_HISTOGRAM_BINS; ++i) {
        histogram[i] = 0;
    }
    for (int y = rect->y; y < rect->y + rect->height; ++y) {
        for (int x = rect->x; x < rect->x + rect->width; ++x) {
            /* Maps -range to bin 0, zero to bin 256 and +range to bin 512, which is why there are
               513 bins. With a range of 0.5, a value of 0.25 falls in bin 384. A range of 0 yields
               NaN or infinity, which the test below drops before the cast to int. */
            double bin = ((double)*rinmoor2_floatAt(tile, 0, x, y) / range + 1.0) * 256.0;
            if (bin >= 0.0 && bin < RINMOOR2_HISTOGRAM_BINS) {
                ++histogram[(int)bin];
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_getNoiseParameter(const lbTile* tile, const lbRect* rect, double total,
                                   double maximum, double fraction, float* out) {
    if (fraction == 1.0) {
        *out = (float)maximum;
        return LB_ERROR_NONE;
    }
    /* A total of 0 comes with a maximum of 0, which would be the divisor in the histogram, so the
       answer is given before one is built. */
    if (total == 0.0) {
        *out = 0.0f;
        return LB_ERROR_NONE;
    }
    int32_t histogram[RINMOOR2_HISTOGRAM_BINS];
    rinmoor2_createHistogram(tile, rect, maximum, histogram);
    double g = maximum / 256.0;
    double sum = 0.0;
    int i = 0;
    /* Adds up magnitudes bin by bin, outwards from small to large, until they exceed the wanted
       share of the total. If they never do, i ends at 256 and g * i is the maximum itself. */
    for (; i < 256; ++i) {
        sum += i * g * (double)(histogram[257 - i] + histogram[257 + i]);
        if (sum > total * fraction) {
            break;
        }
    }
    *out = (float)(g * i);
    return LB_ERROR_NONE;
}

int getFeatureSize(const rinmoor2_FeatureTrait* trait) {
    return trait->width < trait->height ? trait->width : trait->height;
}

int rinmoor2_getCoveredResolutionCount(const rinmoor2_FeatureTrait* trait) {
    static const int SMALLFEATURES[6] = {2, 15, 31, 47, 67, 87};
    int size = getFeatureSize(trait);
    /* Finds the highest index whose limit the shorter side exceeds. A 40 by 60 feature has size
       40, above 31 but not above 47, and gives 2. The comparison is strict, so size 15 still gives
       0, as do sizes of 2 and less. */
    for (int k = 5; k >= 0; --k) {
        if (size > SMALLFEATURES[k]) {
            return k;
        }
    }
    return 0;
}

static int inside(const lbRect* rect, const lbRect* tile) {
    lbRect common;
    lbIntersect2(rect, tile, &common);
    return common.x == rect->x && common.y == rect->y && common.width == rect->width &&
           common.height == rect->height;
}

static lbError measureChannel(const lbTile* cut, rinmoor2_Channel c, rinmoor2_FeatureTrait* trait) {
    lbRect need;
    /* Five levels need a border of 31 pixels on every side, so a 40 by 40 cutout gets a transform
       area of 102 by 102. */
    rinmoor2_getRequiredRect(&cut->rect, c, 5, &need);
    lbTile area;
    area.rect = need;
    lwave_Transform2D* transform = NULL;
    lbError error = rinmoor2_createTransform2D(&area, c, LB_SAMPLE_FLOAT32, 5, &transform);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    error = rinmoor2_forward(cut, cut, c, transform);
    for (int k = 0; error == LB_ERROR_NONE && k < RINMOOR2_LEVELS; ++k) {
        const lbTile* bands[3] = {transform->firstDetail[k], transform->secondDetail[k],
                                  transform->thirdDetail[k]};
        double largest = 0.0;
        for (int b = 0; b < 3; ++b) {
            double total, maximum;
            /* Only the feature's own pixels are searched; the border around them just feeds the
               filters. */
            rinmoor2_getTotalAndMax(bands[b], &cut->rect, &total, &maximum);
            if (b == 0 || maximum > largest) {
                largest = maximum;
            }
        }
        trait->band[k][c].amplitude = (float)largest;
        trait->band[k][c].smoothness = SMOOTHNESSMATRIX[c][k] * SMOOTHNESS_WEIGHT;
    }
    /* The transform is released even when the forward pass failed, and that earlier error is the
       one returned. */
    lbError destroyed = lwave_destroyTransform2D(transform);
    return error != LB_ERROR_NONE ? error : destroyed;
}

/* The trait is filled step by step, so after an error from the means or from a channel it can hold
   a mixture of new and old values. Use it only when LB_ERROR_NONE comes back. */
lbError rinmoor2_measureFeature(const lbTile* tile, const lbRect* rect,
                                rinmoor2_FeatureTrait* trait) {
    lbError error = rinmoor2_checkYCbCr(tile);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    if (rect->width <= 0 || rect->height <= 0 || !inside(rect, &tile->rect)) {
        return LB_ERROR_OUT_OF_RANGE;
    }
    rinmoor2_lookup_assertInitialized();
    /* The size is kept because the profile later derives from it how many levels this feature can
       speak for. */
    trait->width = rect->width;
    trait->height = rect->height;
    lbTile cut;
    cut.releaseMemory = NULL;
    lbGetTileCutout(tile, rect, &cut);
    double mean[3] = {-1.0, -1.0, -1.0};
    error = rinmoor2_statistics_getMean(&cut, mean);
    if (error != LB_ERROR_NONE) {
        return error;
    }
    trait->meanY = (float)mean[0];
    trait->meanCb = (float)mean[1];
    trait->meanCr = (float)mean[2];
    for (int c = 0; c < RINMOOR2_CHANNELS; ++c) {
        error = measureChannel(&cut, c, trait);
        if (error != LB_ERROR_NONE) {
            return error;
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_gaussianBlurTile2Tile(const lbTile* source, double sigma, lbTile* destination) {
    return lbGaussianBlurTile2Tile(source, destination, sigma);
}

lbError rinmoor2_gaussianBlurTile2TileYoungVanVliet(const lbTile* source, double sigma,
                                                    lbTile* destination) {
    return lbGaussianBlurTile2TileYoungVanVliet(source, destination, sigma);
}
