/* Noise measurement of feature rectangles, noise profiles built from the measured
 * traits, thresholds from a profile at a scale, and the granularity factor. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_PROFILE_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_PROFILE_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Declares the chain from pixels to thresholds: features are measured into traits, a set of traits
   becomes a profile, and a profile with a scale becomes thresholds. The bin count is odd so that
   zero has a bin of its own between 256 steps on either side. */
enum { RINMOOR2_HISTOGRAM_BINS = 513 };

/* The rectangle must be non-empty and lie wholly inside the tile, otherwise LB_ERROR_OUT_OF_RANGE
   is returned. */
lbError rinmoor2_measureFeature(const lbTile* tile, const lbRect* rect,
                                rinmoor2_FeatureTrait* trait);
lbError rinmoor2_traitSetToProfile(const rinmoor2_FeatureTraitSet* traits,
                                   rinmoor2_Profile* profile);
lbError rinmoor2_profileToThresholds(const rinmoor2_Profile* profile,
                                     rinmoor2_Thresholds* thresholds, float scale);
int getFeatureSize(const rinmoor2_FeatureTrait* trait);
int rinmoor2_getCoveredResolutionCount(const rinmoor2_FeatureTrait* trait);
/* The factor lies in [0, 1]; a null profile is allowed and gives 0. */
lbError rinmoor2_getNoiseGranularityFactor(const rinmoor2_Profile* profile, float* factor);

/* Of the first channel over `rect`. */
lbError rinmoor2_createHistogram(const lbTile* tile, const lbRect* rect, double range,
                                 int32_t histogram[RINMOOR2_HISTOGRAM_BINS]);
lbError rinmoor2_getTotalAndMax(const lbTile* tile, const lbRect* rect, double* total,
                                double* maximum);
/* Pass the total and maximum that rinmoor2_getTotalAndMax gave for the same tile and rectangle;
   the histogram is scaled by that maximum. */
lbError rinmoor2_getNoiseParameter(const lbTile* tile, const lbRect* rect, double total,
                                   double maximum, double fraction, float* out);

lbError rinmoor2_gaussianBlurTile2Tile(const lbTile* source, double sigma, lbTile* destination);
lbError rinmoor2_gaussianBlurTile2TileYoungVanVliet(const lbTile* source, double sigma,
                                                    lbTile* destination);

#ifdef __cplusplus
}
#endif

#endif
