/* A simpler denoiser beside the wavelet path: the luminance split into three detail
 * bands (3x3 box blurs at spacings 1, 2, 4) and a residual, each band soft-thresholded
 * and added back; modes 1 to 4 show one band or the residual instead. */
#ifndef PLUGIN_RINMOOR_ENGINE_RINMOOR2_LAPLACEPYRAMID_H
#define PLUGIN_RINMOOR_ENGINE_RINMOOR2_LAPLACEPYRAMID_H

#include "plugin/rinmoor/engine/rinmoor2_engine.h"

#ifdef __cplusplus
extern "C" {
#endif

lbError rinmoor2_laplacePyramidDenoise4(int32_t first, int32_t second, int32_t third, int32_t mode,
                                        float switchValue, const lbTile* input, const lbRect* rect,
                                        lbTile* output);
/* Channel 0 of `band` becomes its detail at spacing a plus 0.5, channel 0 of `lowPass`
 * the blur; channel 1 of `band` keeps the horizontal pass. */
void rinmoor2_differentiatePyramid(int a, lbTile* band, lbTile* lowPass);
int rinmoor2_remapPyramidStrength(int32_t v);

#ifdef __cplusplus
}
#endif

#endif
