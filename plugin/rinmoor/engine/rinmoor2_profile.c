/* A noise profile from measured traits, thresholds from a profile, and the profile's
 * granularity factor. */
#include <math.h>

#include "plugin/rinmoor/engine/rinmoor2_profile.h"

/* Blends measured traits into a noise profile with one band per level, channel and colour cell,
   then turns such a profile into thresholds for a working scale. Cells that contain features take
   their average; other cells borrow from the features nearest in colour. Thresholds are first
   computed for all levels at full scale and then shifted and mixed in place, so those two passes
   must stay in that order. The granularity factor condenses the profile's second-finest Y level
   into one number. */
static const float STEEPNESS4CHANNEL[3][5] = {
    {-1, -1, -1, -1, -1}, {4, 3, 3, 3, 3}, {4, 3, 3, 3, 3}};
static const float SCALE4CHANNEL[3][5] = {
    {1.1f, 1.0f, 0.8f, 0.6f, 0.5f}, {1.4f, 1.2f, 1.0f, 0.9f, 0.8f}, {1.4f, 1.2f, 1.0f, 0.9f, 0.8f}};

/* Noisier features count as nearer: weights in [0.2, 1] by the fine-level noise. */
static void channelWeights(const rinmoor2_FeatureTraitSet* traits, int n,
                           float weight[RINMOOR2_CHANNELS][RINMOOR2_MAX_FEATURES]) {
    for (int ch = 0; ch < RINMOOR2_CHANNELS; ++ch) {
        float largest = -1e20f;
        for (int f = 0; f < n; ++f) {
            const rinmoor2_Band(*band)[RINMOOR2_CHANNELS] = traits->traits[f].band;
            weight[ch][f] =
                ((band[0][ch].amplitude + band[1][ch].amplitude) + band[2][ch].amplitude) / 3.0f;
            if (weight[ch][f] > largest) {
                largest = weight[ch][f];
            }
        }
        if (largest > 0.0f) {
            for (int f = 0; f < n; ++f) {
                /* Maps the noisiest feature to 1 and a noiseless one to 0.2; half the largest
                   noise gives 0.6. Staying above 0 matters because profileEntry divides by the
                   weight. */
                weight[ch][f] = (weight[ch][f] * 0.8f / largest + 1.0f) + (-0.8f);
            }
        }
    }
}

/* Fills one band of the profile. If features lie in the cell itself, they alone are averaged, with
   equal weight. Otherwise the features whose adjusted distance is less than 0.06 above the
   smallest one take part. */
static void profileEntry(const rinmoor2_FeatureTraitSet* traits, int n, const int* featureCell,
                         const float* weight, int cell, int ch, int level, rinmoor2_Band* out) {
    const double* centre = rinmoor2_lookup_getColor(cell);
    float a[RINMOOR2_MAX_FEATURES], d[RINMOOR2_MAX_FEATURES];
    float smallest = 1000.0f;
    int hit = 0, found = 0;
    for (int f = 0; f < n; ++f) {
        const rinmoor2_FeatureTrait* t = &traits->traits[f];
        int covered = rinmoor2_getCoveredResolutionCount(t);
        float factor = 1.0f;
        /* Each level beyond what the feature's size covers makes it count as 1.5 times farther
           away. A feature covering 1 has factor 3.375 at level 4, while one that reaches the level
           keeps factor 1. */
        for (int k = covered; k < level; ++k) {
            factor *= 1.5f;
        }
        a[f] = 0.0f;
        if (featureCell[f] == cell) {
            a[f] = 1.0f;
            hit = 1;
        }
        float distance = (float)(fabs(t->meanY - centre[0]) + fabs(t->meanCb - centre[1]) +
                                 fabs(t->meanCr - centre[2]));
        /* Dividing by the weight pushes quiet features away: a mean colour difference of 0.1
           becomes 0.5 at weight 0.2. */
        d[f] = factor * (distance / 3.0f) / weight[f];
        if (d[f] < smallest) {
            smallest = d[f];
            found = 1;
        }
    }
    float sum = 0.0f, amplitude = 0.0f, smoothness = 0.0f;
    for (int f = 0; f < n; ++f) {
        float w = hit ? a[f] : (found && d[f] < smallest + 0.06f ? d[f] : 0.0f);
        sum += w;
        amplitude += w * traits->traits[f].band[level][ch].amplitude;
        smoothness += w * traits->traits[f].band[level][ch].smoothness;
    }
    /* The sum is 0 when no feature was picked or the picked distances are all 0; the band is then
       0 instead of the result of a division by zero. */
    out->amplitude = sum != 0.0f ? amplitude / sum : 0.0f;
    out->smoothness = sum != 0.0f ? smoothness / sum : 0.0f;
}

lbError rinmoor2_traitSetToProfile(const rinmoor2_FeatureTraitSet* traits,
                                   rinmoor2_Profile* profile) {
    rinmoor2_lookup_assertInitialized();
    /* The local arrays hold RINMOOR2_MAX_FEATURES entries, so traits beyond that number are
       ignored. */
    int n = traits->count > RINMOOR2_MAX_FEATURES ? RINMOOR2_MAX_FEATURES : traits->count;
    float weight[RINMOOR2_CHANNELS][RINMOOR2_MAX_FEATURES];
    int featureCell[RINMOOR2_MAX_FEATURES];
    channelWeights(traits, n, weight);
    for (int f = 0; f < n; ++f) {
        const rinmoor2_FeatureTrait* t = &traits->traits[f];
        featureCell[f] = rinmoor2_colorCell(t->meanY, t->meanCb, t->meanCr);
    }
    for (int level = 0; level < RINMOOR2_LEVELS; ++level) {
        for (int ch = 0; ch < RINMOOR2_CHANNELS; ++ch) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                rinmoor2_Band* out = &profile->band[level][ch][cell];
                /* Without features there are no weights or cells to read, and the whole profile
                   becomes 0. */
                if (n <= 0) {
                    out->amplitude = 0.0f;
                    out->smoothness = 0.0f;
                } else {
                    profileEntry(traits, n, featureCell, weight[ch], cell, ch, level, out);
                }
            }
        }
    }
    rinmoor2_getVersionNumber(&profile->version[0], &profile->version[1]);
    return LB_ERROR_NONE;
}

static void mixLevels(rinmoor2_Thresholds* thresholds, int ch, int target, int first, float e) {
    for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
        /* Treats an entry as four consecutive floats starting at upper, so the struct must keep
           upper first and contain nothing else between the four. */
        float* out = &thresholds->entry[target][ch][cell].upper;
        const float* a = &thresholds->entry[first][ch][cell].upper;
        /* At e = 0 the next level is not touched; this matters when first is the last level, which
           has no successor. */
        const float* b = e != 0.0f ? &thresholds->entry[first + 1][ch][cell].upper : a;
        for (int i = 0; i < 4; ++i) {
            out[i] = (1.0f - e) * a[i] + e * b[i];
        }
    }
}

lbError rinmoor2_profileToThresholds(const rinmoor2_Profile* profile,
                                     rinmoor2_Thresholds* thresholds, float scale) {
    for (int level = 0; level < RINMOOR2_LEVELS; ++level) {
        for (int ch = 0; ch < RINMOOR2_CHANNELS; ++ch) {
            float st = STEEPNESS4CHANNEL[ch][level];
            /* Steepness 4 puts the knots at 0.75 and 1.25 times the scaled amplitude, and 3 at two
               thirds and four thirds. The -1 used for Y makes both factors 1, so lower and upper
               coincide. */
            float lo = st > 0.0f ? (st - 1.0f) / st : 1.0f;
            float hi = st > 0.0f ? (st + 1.0f) / st : 1.0f;
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                const rinmoor2_Band* p = &profile->band[level][ch][cell];
                rinmoor2_ThresholdEntry* e = &thresholds->entry[level][ch][cell];
                float x = p->amplitude * SCALE4CHANNEL[ch][level];
                e->upper = hi * x;
                e->lower = lo * x;
                e->floorKnot = p->smoothness * e->lower * 0.5f;
                e->floorValue = e->floorKnot;
            }
        }
    }
    for (int ch = 0; ch < RINMOOR2_CHANNELS; ++ch) {
        int n = 0;
        /* A scale outside (0, 1] is refused only here, when the full-scale entries have already
           been written. */
        lbError error = rinmoor2_getResolutionCount(ch, &n, scale);
        if (error != LB_ERROR_NONE) {
            return error;
        }
        float l = (float)(log(scale) / 0.6931471805599453);
        float f = (float)fabs((double)l - (double)ceilf(l));
        for (int k = 0; k < n; ++k) {
            /* Scale 0.375 leaves n = 4 levels and f = 0.415, so level 0 becomes 0.585 of old level
               1 plus 0.415 of old level 2, and level 3 is old level 4 alone. Sources never lie
               below the target, so going upwards reads each level before it is overwritten. */
            mixLevels(thresholds, ch, k, k + 5 - n, k < n - 1 ? f : 0.0f);
        }
        /* Levels that the scale leaves unused get zero thresholds instead of stale full-scale
           ones. */
        for (int k = n; k < RINMOOR2_LEVELS; ++k) {
            for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
                rinmoor2_ThresholdEntry zero = {0.0f, 0.0f, 0.0f, 0.0f};
                thresholds->entry[k][ch][cell] = zero;
            }
        }
    }
    return LB_ERROR_NONE;
}

lbError rinmoor2_getNoiseGranularityFactor(const rinmoor2_Profile* profile, float* factor) {
    if (!profile) {
        *factor = 0.0f;
        return LB_ERROR_NONE;
    }
    float sum = 0.0f;
    for (int cell = 0; cell < RINMOOR2_CELLS; ++cell) {
        sum += profile->band[1][rinmoor2_ChannelY][cell].amplitude;
    }
    /* The divisor is the cell count, 6 * 6 * 6, and must change with the grid. A mean of 0.015
       gives 0.5, and 0.03 or more gives 1. A NaN mean fails the next comparison and ends as 0. */
    float m = sum / 216.0f;
    float g = m > -10000.0f ? m / 0.03f : -333333.34f;
    *factor = g < 0.0f ? 0.0f : (g < 1.0f ? g : 1.0f);
    return LB_ERROR_NONE;
}
