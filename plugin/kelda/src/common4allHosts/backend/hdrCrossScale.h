#pragma once
// The cross-scale step of tone mapping: a new gradient field that points along the guide A's
// gradients with a strength taken from B's, shaped by a clamping or a boosting rule and
// modulated per pixel by the control image's fourth channel, rebuilt from B by the
// screened-Poisson reconstruction. One-channel float log-luminance tiles.

#include <cstdint>

#include "lbase/lbTypes.h"
#include "plugin/kelda/src/common4allHosts/backend/hdrToneMapParams.h"

namespace lumo::kelda {

struct CrossScaleClampParams {
    float lowSlope, lowCap, highSlope, highCap, mix, scale08;
};

struct CrossScaleBoostParams {
    float amount, balance, decay, shape, gain, norm, scale08;
};

// 0 without cross-scale strength, otherwise 3 to 9 by strength, surreal and structure.
int32_t crossScaleLevels(const hdrToneMapParams& settings);

// out from B and the new field over A, B and C (four floats per pixel); `scale` is the
// image's diagonal over the full image's. Without strength or levels B is copied. 33 or 34
// for tiles of other samples or channel counts, the reconstruction's codes otherwise.
lbError crossScaleTransform(lbTile* a, lbTile* b, lbTile* control, const void* unused,
                            const hdrToneMapParams& settings, lbTile* out, double scale);

// The rules in the call form of the guided gradient merge (the record as user data).
void crossScaleClampGradient(void* params, float* hx, float* hy, const void* control, float ax,
                             float ay, float bx, float by);
void crossScaleBoostGradient(void* params, float* hx, float* hy, const void* control, float ax,
                             float ay, float bx, float by);

CrossScaleBoostParams initCrossScaleBoostParams(const hdrCrossScaleParams& block, float x);
CrossScaleClampParams initCrossScaleClampParams(const hdrCrossScaleParams& block, float x);

// Spouge's approximation of the Gamma function with a = 4.
float spougeGamma(float x);

}  // namespace lumo::kelda
