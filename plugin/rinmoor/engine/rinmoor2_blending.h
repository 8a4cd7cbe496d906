/* Blending masks (channel 0 luminance, channels 1 and 2 chroma amounts) for the three
 * removal methods, and the blend of the unfiltered and the denoised tile through one. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_BLENDING_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_BLENDING_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

lbError rinmoor2_createBlendingMask(const lbRect* rect, lbTile** mask);
lbError rinmoor2_initializeBlendingMaskGlobal(const rinmoor2_UIParams* params, lbTile* mask);
lbError rinmoor2_initializeBlendingMaskMatrix(const lbTile* colors, const rinmoor2_UIParams* params,
                                              lbTile* mask);
lbError rinmoor2_initializeBlendingMaskVelm(const lbTile* colors, int32_t width, int32_t height,
                                            const rinmoor2_UIParams* params, lbTile* mask,
                                            float scale, float priorLuminance, float priorChroma);
/* output may be the denoised tile itself. */
lbError rinmoor2_performBlending(const lbTile* unfiltered, const lbTile* denoised,
                                 const lbTile* mask, lbTile* output);

float rinmoor2_luminanceBlendCurve(float v);
float rinmoor2_chromaBlendCurve(float v);
/* The distance-table index of a scaled distance: NaN and distances beyond the table
 * take its last entry. */
int rinmoor2_distanceIndex(double distance);

#ifdef __cplusplus
}
#endif

#endif
