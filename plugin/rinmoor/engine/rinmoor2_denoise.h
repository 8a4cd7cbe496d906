/* The whole noise reduction of an RGB image in one call: measurement of the given
 * feature rectangles, profile, thresholds, per-channel wavelet thresholding, blending
 * mask, optional sharpening and blending. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_DENOISE_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_DENOISE_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

lbError rinmoor2_denoise(const lbImage* input, const rinmoor2_FeatureSet* features,
                         const rinmoor2_UIParams* params, lbImage* output, float scale,
                         float sharpenAmount);

#ifdef __cplusplus
}
#endif

#endif
