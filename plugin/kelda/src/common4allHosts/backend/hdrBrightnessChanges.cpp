/*
 * Turns pre-filtered log2 luminance tiles into tone-mapped log2 luminance, pixel by pixel. Both
 * kernels check their tiles first, then intersect the rectangles, take the locks and write only
 * inside the common area, so an error returns before a pixel is written. The full kernel folds the
 * settings and image statistics into one Setup ahead of the loop, which only reads it. Both
 * measure local detail against toneMapReference, and since values are logarithms, each added term
 * acts as a brightness factor.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrBrightnessChanges.h"

#include <algorithm>
#include <cmath>

#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"

namespace lumo::kelda {

namespace {

constexpr float kTiny = 1.1754944e-38f;
constexpr float kPi = 3.1415927f;

// 1 / d for a usable difference; 0 for one that is 0, too small to invert or not finite.
float guardedInverse(float d) {
    const float a = std::fabs(d);
    return a > 1e-30f && a < 3e38f ? 1.0f / d : 0.0f;
}

// The null test has to come first because the other two read the tile. Callers touch a tile's rect
// only after this succeeds.
lbError checkTile(const lbTile* t, lbSampleType type, int32_t channels) {
    if (!t) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (t->sampleType != type) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    return lbGetChannelCount(t->channelDetails) == channels ? LB_ERROR_NONE
                                                            : LB_ERROR_UNSUPPORTED_CHANNELS;
}

// Runs from 0 to 1 and is flat around 0.5, so small moves off the middle change little: 0.25 gives
// 0.5 - 2 x 0.0625 = 0.375.
inline float sCurve(float q) {
    const float t = q - 0.5f;
    return t < 0.0f ? 0.5f - 2.0f * t * t : 2.0f * t * t + 0.5f;
}

// Returns s itself at v = 0.5. Lower v scales it linearly to 0; higher v moves it linearly to a
// limit of at least 1, so s = 1 gives 1.05 at v = 1.
float sideStrength(float v, float s) {
    if (v <= 0.5f) {
        return 2.0f * v * s;
    }
    return s + (std::max(1.0f + (s - 0.75f) * 0.19999981f, 1.0f) - s) * ((v - 0.5f) * 2.0f);
}

// Everything the per-pixel formulas take from the settings and records.
struct Setup {
    float s, kBright, kDark, iB, iD, avg;
    float b0, r, minl, rangeInverse, nb, c, gamma;
    float span, eBase, sBase, u, wr;
    bool gnd;
    float cosA, sinA, shift, q, g0, g1, invW, invH;

    // The order of the assignments matters: normalised() reads minl and rangeInverse, c needs nb,
    // and gamma needs r, nb and c.
    Setup(const MIIRecord& mii, const hdrBlackAndWhitePoints& baw, const hdrToneMapParams& p) {
        s = p.strength;
        kBright = sideStrength(1.0f - p.strengthModifierBright, s) - s;
        kDark = sideStrength(p.strengthModifierDark, s) - s;
        avg = mii.avg;
        iB = guardedInverse(mii.highl - mii.avg);
        // Negative when lowl lies below avg, which makes its product with a negative t positive in
        // the pixel loop.
        iD = guardedInverse(mii.lowl - mii.avg);
        b0 = fastExp2(baw.blackOut / 3.0f);
        const float b1 = fastExp2(baw.midOut / 3.0f);
        const float b2 = fastExp2(baw.whiteOut / 3.0f);
        r = b2 - b0 + kTiny;
        minl = mii.minl;
        rangeInverse = guardedInverse(mii.maxl - mii.minl + kTiny);
        nb = normalised(baw.blackIn);
        c = guardedInverse(normalised(baw.whiteIn) - nb + kTiny);
        // Chosen so that midIn lands on midOut. With outputs -9, -3 and 0, b0 = 0.125, b1 = 0.5
        // and r = 0.875; a midIn halfway between black and white then gives log2(0.4286) /
        // log2(0.5), about 1.22.
        gamma =
            fastLog2((b1 - b0) * guardedInverse(r)) / fastLog2((normalised(baw.midIn) - nb) * c);
        // Coinciding points can make the quotient infinite or NaN; the exponent 1 then keeps the
        // level mapping linear.
        gamma = std::isfinite(gamma) ? gamma : 1.0f;
        span = std::min(std::max(baw.whiteOut - baw.blackOut, 5.0f), 10.0f);
        // With ec = 0.5 this is -span / 2, which cancels the span / 2 that sCurve(0.5)
        // contributes, so no exposure is added.
        eBase = (p.ec - 1.0f) * span;
        sBase = (p.structureStrength - 1.0f) * 10.0f;
        u = p.ulfInfluence * 13.333333f;
        wr = p.lsc.weightReflum;
        const float angle = (p.gnd.gndRotation - 0.5f) * kPi;
        cosA = std::cos(angle);
        sinA = std::sin(angle);
        shift = p.gnd.gndVerticalShift - 0.5f;
        // Half the width of the transition, in fractions of the image: a blend of 0.5 gives 0.375.
        // The floor of 0.05 keeps graduated() from dividing by 0.
        q = std::max(0.5f * powf(p.gnd.gndBlend, logf(0.75f) / logf(0.5f)), 0.05f);
        // The 1.8 cancels against the factor in graduated(): an alpha of 1 comes back as about +3,
        // 0.5 as 0 and 0 as about -3.
        g0 = fastExp2((p.gnd.gndAlpha0 - 0.5f) * 6.0f / 1.8f);
        g1 = fastExp2((p.gnd.gndAlpha1 - 0.5f) * 6.0f / 1.8f);
        // Without the image's size the filter has no position to grade by.
        gnd = p.gnd.gndActive == 1.0f && !(g0 == 1.0f && g1 - g0 == 0.0f) && p.gnd.gndWidth > 0 &&
              p.gnd.gndHeight > 0;
        invW = gnd ? 1.0f / float(p.gnd.gndWidth) : 0.0f;
        invH = gnd ? 1.0f / float(p.gnd.gndHeight) : 0.0f;
    }

    float normalised(float x) const { return (x - minl) * rangeInverse; }

    // Grades by distance from a line through the shifted centre along (cosA, sinA). At angle 0,
    // side is -py, so rows above the line tend to g0 and rows below it to g1.
    float graduated(int32_t x, int32_t y) const {
        const float px = float(x) * invW - 0.5f;
        const float py = float(y) * invH - 0.5f + shift;
        const float along = px * cosA + py * sinA;
        const float side = px * sinA - py * cosA;
        const float dy = py - along * sinA, dx = px - along * cosA;
        const float dist2 = dy * dy + dx * dx;
        float v;
        if (dist2 >= q * q) {
            v = side > 0.0f ? g0 : g1;
        } else {
            float t = std::sqrt(dist2) * 0.5f / q;
            // Both sides give t = 0.5 on the line and reach 0 or 1 at distance q, so the smooth
            // step joins the two plateaus without a jump.
            t = side > 0.0f ? 0.5f - t : t + 0.5f;
            v = g0 + (3.0f - 2.0f * t) * t * t * (g1 - g0);
        }
        return fastLog2(v) * 1.8f;
    }
};

}  // namespace

// For weights of 0 or more the shift away from eb stays below 0.3926991 x wr and below 0.3926991 x
// |d|. As d is above -eb, the logarithm's argument stays positive; the 1e-6 prevents 0 / 0 when a
// equals b and the weight is 0.
float toneMapReference(float a, float b, float weightReflum) {
    const float wr = weightReflum * 0.2f + 1e-6f;
    const float eb = fastExp2(b);
    const float d = fastExp2(a) - eb;
    return fastLog2(eb + 0.3926991f * wr * d / (std::fabs(d) + wr));
}

lbError computeLuminanceAdjust(const hdrToneMapSources& in, const MIIRecord& mii,
                               const hdrToneMapParams& p, lbTile* out) {
    lbTile* lum = in.slots[kToneMapLum];
    lbTile* gauss = in.slots[kToneMapGauss];
    lbTile* lsc = in.slots[kToneMapLsc];
    for (const lbTile* t : {out, lum, gauss, lsc}) {
        const lbError rc = checkTile(t, LB_SAMPLE_FLOAT32, 1);
        if (rc != LB_ERROR_NONE) {
            return rc;
        }
    }
    lbRect r;
    lbIntersect2(&out->rect, &lum->rect, &r);
    lbIntersect2(&r, &gauss->rect, &r);
    lbIntersect2(&r, &lsc->rect, &r);
    const lbLockedTile o(out, LB_LOCKMODE_WRITE), l(lum, LB_LOCKMODE_READ),
        g(gauss, LB_LOCKMODE_READ), c(lsc, LB_LOCKMODE_READ);
    for (lbError e : {o.error(), l.error(), g.error(), c.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            o.at(x, y) =
                l.at(x, y) + p.strength * (mii.avg - toneMapReference(g.at(x, y), c.at(x, y),
                                                                      p.lsc.weightReflum));
        }
    }
    return LB_ERROR_NONE;
}

lbError computeBrightnessChanges(const void*, const hdrToneMapSources& in, const MIIRecord& mii,
                                 const hdrBlackAndWhitePoints& baw, const hdrToneMapParams& p,
                                 lbTile* out) {
    lbError rc = checkTile(out, LB_SAMPLE_FLOAT32, 1);
    // Stops at the first bad slot, so the rectangles below are read only once all eight tiles are
    // known to exist.
    for (int32_t k = 0; k < 8 && rc == LB_ERROR_NONE; ++k) {
        rc = k < kToneMapCp0 ? checkTile(in.slots[k], LB_SAMPLE_FLOAT32, 1)
                             : checkTile(in.slots[k],
                                         k == kToneMapCp0 ? LB_SAMPLE_UINT8 : LB_SAMPLE_FLOAT32, 4);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    lbRect r = out->rect;
    for (int32_t k = 0; k < 8; ++k) {
        lbIntersect2(&r, &in.slots[k]->rect, &r);
    }
    const lbLockedTile o(out, LB_LOCKMODE_WRITE);
    const lbLockedTile lum(in.slots[kToneMapLum], LB_LOCKMODE_READ),
        ulf(in.slots[kToneMapUlf], LB_LOCKMODE_READ),
        gauss(in.slots[kToneMapGauss], LB_LOCKMODE_READ),
        lsc(in.slots[kToneMapLsc], LB_LOCKMODE_READ),
        structure(in.slots[kToneMapStructure], LB_LOCKMODE_READ),
        sinter(in.slots[kToneMapSinter], LB_LOCKMODE_READ),
        cp0(in.slots[kToneMapCp0], LB_LOCKMODE_READ), cp1(in.slots[kToneMapCp1], LB_LOCKMODE_READ);
    for (lbError e : {o.error(), lum.error(), ulf.error(), gauss.error(), lsc.error(),
                      structure.error(), sinter.error(), cp0.error(), cp1.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    const Setup k(mii, baw, p);
    const int32_t cs = in.slots[kToneMapCp1]->channelStride;
    const int32_t bs = in.slots[kToneMapCp0]->channelStride;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            const float l = lum.at(x, y);
            const uint8_t* c0 = cp0.pixel(x, y);
            const float q0 = cp1.at(x, y), q1 = cp1.at(x, y, cs), q2 = cp1.at(x, y, 2 * cs);
            const float e = sCurve(q0) * k.span + k.eBase;
            const float delta =
                ulf.at(x, y) * k.u + k.avg - toneMapReference(gauss.at(x, y), lsc.at(x, y), k.wr);
            const float t = l - k.avg;
            // The extra strength fades in smoothly from 0 at avg to the full kBright at highl, or
            // kDark at lowl, and holds there beyond them.
            float h;
            if (t >= 0.0f) {
                const float w = std::min(1.0f, t * k.iB);
                h = (3.0f - 2.0f * w) * w * w * k.kBright;
            } else {
                const float w = std::min(1.0f, t * k.iD);
                h = (3.0f - 2.0f * w) * w * w * k.kDark;
            }
            const float strength = h + k.s;
            float level = (k.normalised(sinter.at(x, y)) - k.nb) * k.c;
            // Levels at or below black skip the power, since a logarithm needs a positive
            // argument, and continue linearly below b0.
            if (level > 0.0f) {
                level = fastExp2(fastLog2(level) * k.gamma);
            }
            float m = level * k.r + k.b0;
            m = m < 0.0f ? 0.0f : m;
            const float target = 3.0f * fastLog2(m);
            // Weight between the two mappings. At 0 the pixel gets l + delta x strength; at 1,
            // with strength 1, d vanishes and the pixel lands on target.
            const float bo = (q2 - 0.5f) * 2.0f + p.surreal;
            const float d = delta * (1.0f - bo) * strength;
            // A byte of 127 adds about 5, which cancels sBase at a structureStrength of 0.5.
            // Negative amounts, which smooth structure out, count half.
            float a = float(c0[bs]) * 0.03937008f + k.sBase;
            a = a < 0.0f ? a * 0.5f : a;
            // Neutral at byte 127; other values strengthen or weaken the difference from q1, by at
            // most 0.5 either way.
            const float z =
                std::min(std::max((float(c0[0]) * 0.007874016f - 1.0f) * (l - q1), -0.5f), 0.5f);
            const float g = k.gnd ? k.graduated(x, y) : 0.0f;
            o.at(x, y) = e + ((target - (l + d)) * bo * strength + d +
                              (l - structure.at(x, y)) * a + l + z + g);
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
