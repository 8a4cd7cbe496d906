/*
 * Reshapes the gradients of one log-luminance tile along the directions of another and rebuilds an
 * image from them. `crossScaleTransform` checks the tiles, picks the clamping or boosting rule by
 * the selector, and derives that rule's constants from the settings. `mergeAndRebuild` then runs
 * the rule on the gradients and passes the new field to the reconstruction. Both rules start from
 * the same projection and give a zero gradient where either input is flat.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrCrossScale.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "lbase/gradient/lbGradientMerge.h"
#include "lbase/gradient/lbReconstruct.h"
#include "lbase/lbCopy.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/ToneMapMappings.h"

namespace lumo::kelda {

namespace {

constexpr float kPi = 3.1415927f;

float controlModifier(const void* control) {
    // Reads the float at byte offset 12, so the four channels must lie next to each other.
    // `crossScaleTransform` checks this before it starts a merge.
    float v;
    std::memcpy(&v, static_cast<const uint8_t*>(control) + 3 * sizeof(float), sizeof v);
    return v;
}

// A's and B's strengths and B's strength along A's direction; false where either is flat.
struct Projection {
    float na, nb, p;
};
inline bool project(float ax, float ay, float bx, float by, float e, Projection& out) {
    const float a2 = (ax * ax + ay * ay) * e;
    if (a2 == 0.0f) {
        return false;
    }
    const float b2 = (bx * bx + by * by) * e;
    if (b2 == 0.0f) {
        return false;
    }
    out.na = std::sqrt(a2);
    out.nb = std::sqrt(b2);
    // `e` cancels out here, so this is the true cosine, while the two strengths stay scaled by the
    // root of `e`. With A = (3, 4), B = (0, 5) and `e` = 1 it is 20 / 25 = 0.8 and `p` becomes 4.
    const float cosine = (bx * ax + by * ay) * e / (out.nb * out.na);
    // The floor of 0.1 keeps a tenth of B's strength where the gradients are perpendicular or
    // opposed, so the result never turns against A because of the projection.
    out.p = std::max(0.1f, cosine) * out.nb;
    return true;
}

inline void clampRule(const CrossScaleClampParams& c, float* hx, float* hy, const void* control,
                      float ax, float ay, float bx, float by) {
    Projection q;
    if (!project(ax, ay, bx, by, c.scale08, q)) {
        *hx = 0.0f;
        *hy = 0.0f;
        return;
    }
    // A control value of 0.5 is neutral and leaves `mix` as it is; 0 and 1 move it by -1 and +1.
    const float m = (controlModifier(control) - 0.5f) * 2.0f + c.mix;
    const float low = std::min(c.lowSlope * q.na, c.lowCap);
    const float high = std::min(c.highSlope * q.na + 0.01f, c.highCap);
    // The upper limit is applied last, so it wins where `low` exceeds `high`.
    const float t = std::min(std::max(q.p, low), high);
    // `m` above 1 extrapolates past the clamped strength, and the floor at 0 stops that from
    // reversing A's direction. With `p` = 4, `t` = 1 and `m` = 2 the blend is -4 + 2 = -2, which
    // gives 0.
    const float r = std::max(0.0f, ((1.0f - m) * q.p + t * m) / q.na);
    *hx = ax * r;
    *hy = ay * r;
}

inline float boostCurve(const CrossScaleBoostParams& c, float u) {
    // Computes u^shape x 2^(-decay x u) in the log domain: a rise by the power, then an
    // exponential fall. For `u` = 2 with shape and decay 1 this is about 2 x 0.25 = 0.5.
    return fastExp2(fastLog2(u) * c.shape - u * c.decay);
}

inline void boostRule(const CrossScaleBoostParams& c, float* hx, float* hy, const void* control,
                      float ax, float ay, float bx, float by) {
    Projection q;
    if (!project(ax, ay, bx, by, c.scale08, q)) {
        *hx = 0.0f;
        *hy = 0.0f;
        return;
    }
    const float d = std::fabs(q.p - q.na) * c.gain;
    const float w = ((controlModifier(control) - 0.5f) * 4.0f + c.amount) * c.norm;
    // The new length is B's projected strength plus a weighted boost, which blends the curve of
    // A's own strength with the curve of the difference between the two. Dividing by `na` turns
    // that length into a factor for A's vector.
    const float k = (q.p + w * ((1.0f - c.balance) * boostCurve(c, q.na * c.gain) +
                                c.balance * boostCurve(c, d))) /
                    q.na;
    *hx = ax * k;
    *hy = ay * k;
}

template <typename Params, typename Rule>
lbError mergeAndRebuild(lbTile* a, lbTile* b, lbTile* control, const Params& params, Rule rule,
                        int32_t levels, lbTile* out, float extent) {
    lbTile* dx = nullptr;
    lbTile* dy = nullptr;
    lbError rc = lbgradient::combineGradients(
        a, b, control,
        [&](float* hx, float* hy, const void* c, float ax, float ay, float bx, float by) {
            rule(params, hx, hy, c, ax, ay, bx, by);
        },
        &dx, &dy);
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    rc = lbReconstructFromGradients(b, dx, dy, levels, out, extent, 0.4f);
    // The merged field is released before the code is returned, so a failed reconstruction does
    // not leak it.
    lbDestroyTile(dx);
    lbDestroyTile(dy);
    return rc;
}

}  // namespace

int32_t crossScaleLevels(const hdrToneMapParams& s) {
    if (s.crossScale.crossScaleStrength == 0.0f) {
        return 0;
    }
    const float surreal = std::fabs(s.surreal);
    // Each comparison adds 0 or 1. Strength 0.8, surreal -0.6 and structure 0.5 give 3 + 2 + 1 + 0
    // = 6.
    return 3 + (s.strength > 0.4f) + (s.strength > 0.7f) + (s.strength > 0.9f) + (surreal > 0.5f) +
           (surreal > 0.9f) + (s.structureStrength > 0.8f);
}

float spougeGamma(float x) {
    // The series is written for Gamma(z + 1), hence the shift by one. `x` must be above 0 to keep
    // the divisors and the base of the last power positive.
    const float z = x - 1.0f;
    float sum = 2.5066283f;
    const float factorial[3] = {1.0f, 1.0f, 2.0f};
    for (int32_t k = 1; k <= 3; ++k) {
        const float c = powf(float(4 - k), float(k) - 0.5f) * expf(float(4 - k)) /
                        factorial[k - 1] / (z + float(k));
        sum += k % 2 == 1 ? c : -c;
    }
    return sum * expf(-(z + 4.0f)) * powf(z + 4.0f, z + 0.5f);
}

CrossScaleBoostParams initCrossScaleBoostParams(const hdrCrossScaleParams& b, float x) {
    CrossScaleBoostParams p;
    p.amount = b.crossScaleE * 2.0f;
    p.balance = 1.0f - b.crossScaleH;
    p.shape = (1.0f - b.crossScaleG) * 2.0f;
    p.gain = 1.0f / (b.crossScaleF * 5.0f + 0.1f);
    p.decay = (1.0f - b.crossScaleI) * (6.0f * g_fastMath.invLn2);
    // Needs `gain` and `shape` from the lines above. With F and G at 0.5, gain is 1 / 2.6, shape
    // is 1 and Gamma(2) is 1, so the norm is about 0.385.
    p.norm = p.gain / spougeGamma(p.shape + 1.0f);
    p.scale08 = x * x;
    return p;
}

CrossScaleClampParams initCrossScaleClampParams(const hdrCrossScaleParams& b, float x) {
    CrossScaleClampParams p;
    // The slider is an angle from 0 to 90 degrees turned into a slope, so 0.5 gives 1. The tangent
    // grows without bound near 1, so above 0.99 the angle is held at 0.99 x pi / 2.
    p.lowSlope =
        b.crossScaleA > 0.99f ? std::tan(1.5550884f) : std::tan(kPi * b.crossScaleA * 0.5f);
    p.lowCap = b.crossScaleB * 4.0f;
    p.highSlope = b.crossScaleC < 0.99f ? std::tan(b.crossScaleC * kPi * 0.5f) : 10000.0f;
    p.highCap = b.crossScaleD < 0.99f ? powf(b.crossScaleD, 3.0f) * 150.0f : 10000.0f;
    p.mix = b.crossScaleE + 0.5f;
    p.scale08 = x * x;
    return p;
}

void crossScaleClampGradient(void* params, float* hx, float* hy, const void* control, float ax,
                             float ay, float bx, float by) {
    clampRule(*static_cast<const CrossScaleClampParams*>(params), hx, hy, control, ax, ay, bx, by);
}

void crossScaleBoostGradient(void* params, float* hx, float* hy, const void* control, float ax,
                             float ay, float bx, float by) {
    boostRule(*static_cast<const CrossScaleBoostParams*>(params), hx, hy, control, ax, ay, bx, by);
}

lbError crossScaleTransform(lbTile* a, lbTile* b, lbTile* control, const void*,
                            const hdrToneMapParams& s, lbTile* out, double scale) {
    for (const lbTile* t : {a, b, out}) {
        if (t->sampleType != LB_SAMPLE_FLOAT32) {
            return LB_ERROR_UNSUPPORTED_FORMAT;
        }
        if (lbGetChannelCount(t->channelDetails) != 1) {
            return LB_ERROR_UNSUPPORTED_CHANNELS;
        }
    }
    const int32_t levels = crossScaleLevels(s);
    const float extent = crossScaleExtent(s.crossScale.crossScaleStrength, float(scale));
    // Written as a negation so that a NaN extent also takes the copy. The control tile is checked
    // only after this, because the copy does not need it.
    if (!(extent > 0.0f) || levels == 0) {
        return lbCopyTile2Tile(b, nullptr, 0, 0, out);
    }
    // The rules read the fourth float of every control pixel.
    if (control->sampleType != LB_SAMPLE_FLOAT32) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    if (lbGetChannelCount(control->channelDetails) != 4 ||
        control->channelStride != int32_t(sizeof(float))) {
        return LB_ERROR_UNSUPPORTED_CHANNELS;
    }
    // The parameter makers square this value, so squared gradients are scaled by scale^0.8 and
    // their lengths by scale^0.4. A scale of 0.5 multiplies lengths by about 0.76.
    const float q = fastPow(float(scale), 0.4f);
    if (s.crossScale.crossScaleSelector < 0.5f) {
        return mergeAndRebuild(a, b, control, initCrossScaleClampParams(s.crossScale, q), clampRule,
                               levels, out, extent);
    }
    return mergeAndRebuild(a, b, control, initCrossScaleBoostParams(s.crossScale, q), boostRule,
                           levels, out, extent);
}

}  // namespace lumo::kelda
