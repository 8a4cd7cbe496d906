/*
 * Converts float lightness and opponent channels into 16-bit RGBA for display. `computeDisplay`
 * rescales each pixel's lightness by the ratio of tone-mapped to original luminance, then applies
 * saturation, blacks and whites in XYZ, white balance in RGB, and finally the display and contrast
 * curves. The two plain HDR views share `displayHdr`, which skips the tone-mapped data and differs
 * only by its template flag. Both paths use one shared matrix, and all tiles are checked and
 * locked before a pixel is read.
 */
#include "plugin/kelda/src/common4allHosts/backend/hdrDisplay.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "lbase/lbLockedTile.h"
#include "plugin/kelda/src/common4allHosts/backend/FastMath.h"
#include "plugin/kelda/src/common4allHosts/backend/FloatPlane.h"
#include "plugin/kelda/src/common4allHosts/backend/response.h"

namespace lumo::kelda {

namespace {

constexpr float kTiny = 1.1754944e-38f;
constexpr float kEps = 1.1920929e-7f;  // 2^-23

// Held in [lo, hi]; NaN gives lo.
inline float clampTo(float v, float lo, float hi) {
    return v > lo ? (v < hi ? v : hi) : lo;
}

inline float cube(float v) {
    return v * v * v;
}

inline float sCurve(float q) {
    // Keeps 0, 0.5 and 1 in place and is flat around 0.5, so small moves off the neutral middle
    // have little effect: 0.25 gives 0.375 and 0.75 gives 0.625.
    const float t = q - 0.5f;
    return t < 0.0f ? 0.5f - 2.0f * t * t : 2.0f * t * t + 0.5f;
}

// A float as a 16-bit sample: truncated, 65535 above 65534, 0 below 0 and for NaN.
inline uint16_t toWord(float v) {
    return v >= 65535.0f ? uint16_t(65535) : (v > 0.0f ? uint16_t(v) : uint16_t(0));
}

lbError checkTile(const lbTile* t, lbSampleType type, int32_t minChannels, int32_t maxChannels) {
    // The null test must come first, because the checks below read the tile's fields.
    if (!t) {
        return LB_ERROR_NULL_ARGUMENT;
    }
    if (t->sampleType != type) {
        return LB_ERROR_UNSUPPORTED_FORMAT;
    }
    const int32_t n = lbGetChannelCount(t->channelDetails);
    return n >= minChannels && n <= maxChannels ? LB_ERROR_NONE : LB_ERROR_UNSUPPORTED_CHANNELS;
}

// The toe-and-shoulder lightness curve of the black- and white-point sliders.
class LightnessCurve {
public:
    LightnessCurve(float blackPoint, float whitePoint) {
        // At the neutral 0.5 the toe point is (0.1, 0.1) and the curve starts with slope 1. The
        // slider's ends change the slope of the darkest part: 1 gives 0.1725 / 0.345 = 0.5, and 0
        // gives about 2.
        const float bp = (blackPoint - 0.5f) * 2.0f;
        if (bp >= 0.0f) {
            xT = 0.1f + bp * 0.245f, yT = 0.1f + bp * 0.0725f;
        } else {
            xT = 0.1f + bp * -0.08330024f, yT = 0.1f + bp * -0.2666005f;
        }
        const float wp = (whitePoint - 0.5f) * 2.0f;
        if (wp >= 0.0f) {
            xS = 0.9f - 0.43599996f * wp, yS = 0.9f + 0.016899228f * wp, yP = 1.0f;
        } else {
            // This choice of `yP` makes the last slope exactly 1, so lowering the white point
            // moves the highlights down without flattening them. At slider 0, `yS` is 0.55 and
            // white ends near 0.62.
            xS = 0.9f - 0.030232556f * wp, yS = 0.9f + 0.35f * wp, yP = 1.0f - xS + yS;
        }
        xP = 1.0f;
        s0 = yT / xT;
        s1 = (yS - yT) / (xS - xT);
        s2 = (yP - yS) / (xP - xS);
        // The corners at `xT` and `xS` are rounded between these limits, each a tenth of the way
        // towards the neighbouring points. With both sliders neutral the toe's rounding runs from
        // 0.09 to 0.18.
        t0 = 0.9f * xT;
        t1 = 0.9f * xT + 0.1f * xS;
        s0x = 0.9f * xS + 0.1f * xT;
        s1x = 0.9f * xS + 0.1f * xP;
    }

    float operator()(float m) const {
        if (m < t0) {
            return m * s0;
        }
        if (m < t1) {
            // The rounding is a quadratic Bezier segment with the toe point as its middle control
            // point. Its x equation is solved for the parameter `u`, which then gives y; `u` = 0
            // and `u` = 1 land on the neighbouring straight parts, so the curve has no jump.
            const float a = 0.20000005f * (xS - 2.0f * xT), bq = 0.20000005f * xT;
            const float u = std::fabs(a) > kEps
                                ? (std::sqrt(bq * bq - (t0 - m) * 2.0f * a) - bq) / a
                                : (m - t0) / (t1 - t0);
            return u * u * 0.100000024f * yS + ((1.0f - u) * u * 0.20000005f + 0.9f) * yT;
        }
        if (m < s0x) {
            return (m - xT) * s1 + yT;
        }
        if (m < s1x) {
            const float a = 0.20000005f * (xT - 2.0f * xS + xP), bq = 0.20000005f * (xS - xT);
            // Where the quadratic term vanishes, the root formula would divide by almost 0, so `u`
            // is taken as linear across the interval.
            const float u = std::fabs(a) > kEps
                                ? (std::sqrt(bq * bq - (s0x - m) * 2.0f * a) - bq) / a
                                : (m - s0x) / (s1x - s0x);
            return (u * u * yP + (1.0f - u) * (1.0f - u) * yT) * 0.100000024f +
                   (u * 0.20000005f * (1.0f - u) + 0.9f) * yS;
        }
        return (m - xP) * s2 + yP;
    }

private:
    float xT, yT, xS, yS, xP, yP, s0, s1, s2, t0, t1, s0x, s1x;
};

// A soft limit of the distance of P from 0.09 in stops.
inline float softLevel(float p, float c) {
    // The distance in stops stays below `c`, and 0.09 itself does not move. For P = 0.36, two
    // stops up, and `c` = 2, the result is one stop up, about 0.18.
    const float e = fastLog2(p / 0.09f);
    return 0.09f * fastExp2(c * e / (std::fabs(e) + c));
}

struct Outputs {
    int64_t r, g, b, a;
};
Outputs outputOffsets(const lbTile& t) {
    const RgbOffsets o = rgbOffsets(t);
    // Offsets are in bytes, as `store` adds them to a byte pointer; alpha is taken as the fourth
    // channel.
    return Outputs{o.r, o.g, o.b, int64_t(3) * t.channelStride};
}

inline void store(uint8_t* p, const Outputs& o, uint16_t r, uint16_t g, uint16_t b) {
    *reinterpret_cast<uint16_t*>(p + o.r) = r;
    *reinterpret_cast<uint16_t*>(p + o.g) = g;
    *reinterpret_cast<uint16_t*>(p + o.b) = b;
    *reinterpret_cast<uint16_t*>(p + o.a) = 65535;
}

template <bool Curve>
lbError displayHdr(lbTile* hdr, const hdrToneMapParams& s, lbTile* out) {
    lbError rc = checkTile(out, LB_SAMPLE_UINT16, 4, 4);
    if (rc == LB_ERROR_NONE) {
        rc = checkTile(hdr, LB_SAMPLE_FLOAT32, 3, 4);
    }
    if (rc != LB_ERROR_NONE) {
        return rc;
    }
    const lbLockedTile in(hdr, LB_LOCKMODE_READ), o(out, LB_LOCKMODE_WRITE);
    for (lbError e : {in.error(), o.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    const Matrix3f& matrix = displayMatrix();
    // The division by 3 allows for the cube taken later: `ec` = 0.5 gives gain 1, and 0.6 gives
    // 2^(1/3), which doubles the light once cubed.
    const float gain = fastExp2(((s.ec - 1.0f) * 10.0f + 5.0f) / 3.0f);
    const float cs = s.saturation * 2.0f * gain * (Curve ? 0.85f : 1.0f);
    // The limits are compared with the lightness before the gain. A slider of 0.8 marks shadows
    // below 0.1 and highlights above 0.9, while 0 switches a mark off.
    const float lS = (1.0f - s.showClippedShadows) * 0.5f;
    const float lH = 1.0f - (1.0f - s.showClippedHighlights) * 0.5f;
    const Outputs oo = outputOffsets(*out);
    const int64_t hs = hdr->channelStride;
    lbRect r;
    lbIntersect2(&out->rect, &hdr->rect, &r);
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            const float l = in.at(x, y), a = in.at(x, y, hs), b = in.at(x, y, 2 * hs);
            uint8_t* p = o.pixel(x, y);
            // Marked pixels are finished here and skip the colour work. Shadows are tested first
            // and win where both limits apply.
            if (s.showClippedShadows != 0.0f && l < lS) {
                store(p, oo, 0, 65535, 65535);
                continue;
            }
            if (s.showClippedHighlights != 0.0f && l > lH) {
                store(p, oo, 65535, 0, 65535);
                continue;
            }
            const float m = gain * l;
            const float xyz[3] = {cube(std::max(m + 0.2f * cs * a, kTiny)),
                                  cube(std::max(m, kTiny)),
                                  cube(std::max(m - 0.5f * cs * b, kTiny))};
            float rgb[3];
            matrix.apply(xyz, rgb);
            uint16_t w[3];
            for (int k = 0; k < 3; ++k) {
                const float v = Curve ? evaluateDisplayCurve(rgb[k]) : rgb[k];
                // The floor is needed before the logarithm, because the cube of `kTiny` underflows
                // to 0 and the matrix can yield negative values. The exponent is 1 / 1.8, so 0.25
                // becomes about 0.463.
                w[k] = toWord(fastExp2(fastLog2(std::max(v, kTiny)) * 0.5555556f) * 65536.0f);
            }
            store(p, oo, w[0], w[1], w[2]);
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace

const Matrix3f& displayMatrix() {
    static std::once_flag once;
    static Matrix3f matrix;
    // Concurrent first callers wait here until the matrix is complete; later calls only return the
    // reference.
    std::call_once(once, [] {
        matrix = Matrix3f::inverse(rgbToXyzMatrixWhiteE(colourSpaceDef(kColourSpaceProPhotoRGB)));
    });
    return matrix;
}

void fillContrastTable(float contrast, float table[260]) {
    // Contrast 0.5 gives exponent 1 and a straight line. At 1 the exponent is about 1.73, so entry
    // 64 falls from 0.25 to about 0.15 and entry 192 rises to about 0.85, mirrored around the
    // fixed middle entry 128.
    const float p = powf(3.0f, contrast - 0.5f);
    for (int32_t i = 0; i <= 127; ++i) {
        table[i] = 0.5f * powf(2.0f * float(i) / 256.0f, p);
    }
    for (int32_t i = 128; i <= 256; ++i) {
        table[i] = 1.0f - 0.5f * powf(2.0f - 2.0f * float(i) / 256.0f, p);
    }
    // The last step is continued in a straight line, so inputs a little above 1 can still be
    // interpolated.
    for (int32_t k = 1; k <= 3; ++k) {
        table[256 + k] = 1.0f + float(k) * (table[256] - table[255]);
    }
}

uint16_t contrastOutput(float v, const float table[260]) {
    // NaN becomes 0 before it is an index; the index stops at the last extension entries.
    const float t = v * 256.0f;
    const float held = t > 0.0f ? (t < 258.0f ? t : 258.0f) : 0.0f;
    const int32_t j = int32_t(held);
    // Taken from `t` rather than `held`, so past 258 the fraction exceeds 1 and extends the last
    // segment, while the index `j + 1` stays within 259.
    const float f = (t > 0.0f ? t : 0.0f) - float(j);
    return toWord((f * table[j + 1] + (1.0f - f) * table[j]) * 65536.0f);
}

lbError computeDisplayPureHdr(lbTile* hdr, const void*, const hdrToneMapParams& s, lbTile* out) {
    return displayHdr<true>(hdr, s, out);
}

lbError computeDisplayLinearHdr(lbTile* hdr, const void*, const hdrToneMapParams& s, lbTile* out) {
    return displayHdr<false>(hdr, s, out);
}

lbError computeDisplay(lbTile* hdr, lbTile* tlum, const hdrToneMapSources& in, const void*,
                       const hdrBlackAndWhitePoints& baw, const hdrToneMapParams& s, lbTile* out) {
    lbTile* lum = in.slots[kToneMapLum];
    lbTile* cp0 = in.slots[kToneMapCp0];
    lbTile* cp1 = in.slots[kToneMapCp1];
    lbTile* cp2 = in.slots[kToneMapCp2];
    // All checks run before any tile field is used below; the first failure in this order decides
    // the returned code.
    for (const lbError e :
         {checkTile(out, LB_SAMPLE_UINT16, 4, 4), checkTile(hdr, LB_SAMPLE_FLOAT32, 3, 4),
          checkTile(tlum, LB_SAMPLE_FLOAT32, 1, 1), checkTile(lum, LB_SAMPLE_FLOAT32, 1, 1),
          checkTile(cp0, LB_SAMPLE_UINT8, 4, 4), checkTile(cp1, LB_SAMPLE_FLOAT32, 4, 4),
          checkTile(cp2, LB_SAMPLE_UINT8, 4, 4)}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    lbRect r = out->rect;
    for (const lbTile* t : {hdr, tlum, lum, cp0, cp1, cp2}) {
        lbIntersect2(&r, &t->rect, &r);
    }
    const lbLockedTile o(out, LB_LOCKMODE_WRITE), h(hdr, LB_LOCKMODE_READ),
        tl(tlum, LB_LOCKMODE_READ), l(lum, LB_LOCKMODE_READ), c0(cp0, LB_LOCKMODE_READ),
        c2(cp2, LB_LOCKMODE_READ);
    for (lbError e : {o.error(), h.error(), tl.error(), l.error(), c0.error(), c2.error()}) {
        if (e != LB_ERROR_NONE) {
            return e;
        }
    }
    const Matrix3f& matrix = displayMatrix();
    // The output range counts as 5 to 10 stops, whatever the measured points are. With a span of
    // 8, an `ec` slider of 0.6 shifts by 0.8 stops.
    const float span = std::min(std::max(baw.whiteOut - baw.blackOut, 5.0f), 10.0f);
    const float ec = (s.ec - 0.5f) * span;
    // The black level lies half a stop below the measured black. `x1` is the same level moved by
    // the exposure shift, and it is subtracted from each pixel's linear luminance.
    const float x0 = fastExp2(baw.blackOut - 0.5f);
    const float x1 = fastExp2(baw.blackOut - 0.5f + ec);
    // Scales the measured mid-tone above black towards 0.09. With a mid of -3 and a black of -7.5
    // this is 0.09 / (0.125 - 0.0039), about 0.74. The cap of 8 holds when mid and black nearly
    // coincide.
    const float kMid = clampTo(0.09f / (fastExp2(baw.midOut) - x0), kTiny, 8.0f);
    const LightnessCurve curve(s.blackPoint, s.whitePoint);
    float table[260];
    fillContrastTable(s.contrast, table);
    // Offsets the colour effect of the contrast slider: saturation is multiplied by 0.8 at
    // contrast 1 and by 1.2 at 0.
    const float cs = (s.contrast - 0.5f) * -0.4f + 1.0f;
    const Outputs oo = outputOffsets(*out);
    const int64_t hs = hdr->channelStride;
    for (int32_t y = r.y; y < r.y + r.height; ++y) {
        for (int32_t x = r.x; x < r.x + r.width; ++x) {
            const float lightness = h.at(x, y);
            const float a = 0.85f * h.at(x, y, hs), b = 0.85f * h.at(x, y, 2 * hs);
            const uint8_t* q0 = c0.pixel(x, y);
            const uint8_t* q2 = c2.pixel(x, y);
            // Colour protection of strongly coloured mid-tones.
            const float f = std::sqrt(a * a + b * b);
            // `kTiny` in the divisors makes a grey pixel give direction 0 instead of NaN.
            const float ua = a / (f + kTiny), ub = b / (f + kTiny);
            const float hue = clampTo(std::max(ub - ua, 1.386f * ua + 0.848f * ub), 0.0f, 1.0f);
            // A trapezoid over lightness: 0 up to 0.2 and from 0.8, 1 between 0.4 and 0.6.
            const float mid = clampTo((0.8f - lightness) * 5.0f, 0.0f, 1.0f) *
                              clampTo((lightness - 0.2f) * 5.0f, 0.0f, 1.0f);
            // Starts where the chroma is 0.4 of the lightness and is complete at 0.6. The maximum
            // of 0.2 means `protect` removes at most a fifth of the colour.
            const float rel = clampTo((f / lightness - 0.4f) * 5.0f, 0.0f, 1.0f) * 0.2f;
            const float protect = 1.0f - hue * mid * rel;
            const float ap = protect * a, bp = protect * b;
            // New lightness from the cube root of the luminance ratio, then the curve.
            const float ratio =
                clampTo((fastExp2(tl.at(x, y)) - x1) / fastExp2(l.at(x, y)), kTiny, 3.4028235e38f);
            const float m = curve(lightness * fastExp2(fastLog2(ratio * kMid) / 3.0f));
            // The byte counts in units of 127, so 127 with a slider of 0.5 gives 1, unchanged
            // colour; the floor stops low settings from inverting hues.
            const float n =
                std::max(0.0f, float(q2[0]) * 0.007874016f + (2.0f * s.saturation - 1.0f));
            // Neutral at byte 127 and slider 0.5, where 5 - 5 = 0. Negative structure counts half,
            // and each unit then changes saturation by 2.4 percent.
            float st = float(q0[1]) * 0.03937008f + (s.structureStrength - 1.0f) * 10.0f;
            st = st < 0.0f ? st * 0.5f : st;
            // The factor `m / lightness` makes the opponent channels follow the new lightness, so
            // colour keeps its proportion to it.
            const float nn = n * (m / lightness) * cs * (st * 0.024f + 1.0f);
            float xyz[3] = {cube(std::max(m + 0.2f * nn * ap, kTiny)), cube(std::max(m, kTiny)),
                            cube(std::max(m - 0.5f * nn * bp, kTiny))};
            // Blacks and whites around the level 0.09.
            const float p = xyz[1] + kTiny;
            const float w = float(q2[2]) * 0.007874016f + (2.0f * s.whites - 2.0f);
            const float k = float(q2[1]) * 0.007874016f + (2.0f * s.blacks - 2.0f);
            float level = p;
            // Each branch leaves 0.09 fixed, so the two halves join without a step. Negative
            // whites compress: at `w` = -1, three stops above become 3 x 5 / 8 = 1.875. Positive
            // whites stretch: at `w` = 1, 0.19 becomes 0.23. Blacks mirror this below 0.09, with
            // positive values lifting.
            if (w != 0.0f && p >= 0.09f) {
                level = w < 0.0f ? softLevel(p, 5.0f / (kEps - w))
                                 : (p - 0.09f) * (w * 0.39999998f + 1.0f) + 0.09f;
            } else if (k != 0.0f && p < 0.09f) {
                level = k > 0.0f ? softLevel(p, 3.0f / (k + kEps))
                                 : (p - 0.09f) * (k * -0.39999998f + 1.0f) + 0.09f;
            }
            // One factor for X, Y and Z changes the brightness but keeps the chromaticity.
            const float scale = level / p;
            for (float& v : xyz) {
                v *= scale;
            }
            float rgb[3];
            matrix.apply(xyz, rgb);
            // Temperature and tint.
            const float temperature =
                std::max(0.0f, sCurve(float(q0[2]) / 254.0f) + s.temperature - 0.5f);
            const float tint = std::max(0.0f, sCurve(float(q0[3]) / 254.0f) + s.tint - 0.5f);
            float gr = 1.0f, gg = 1.0f, gb = 1.0f;
            // Byte 127 and slider 0.5 give exactly 0.5 and no change. A temperature of 0.6 gives
            // gains of 1.24, 1.146 and 0.946, which is warmer. Tint multiplies onto these: above
            // 0.5 it raises red and blue, below it raises green.
            if (temperature > 0.5f) {
                const float d = temperature - 0.5f;
                gr = 1.0f + 2.4f * d, gg = 1.0f + 1.46f * d, gb = 1.0f - 0.54f * d;
            } else if (temperature < 0.5f) {
                const float d = 0.5f - temperature;
                gr = 1.0f - 0.88f * d, gb = 1.0f + 2.46f * d;
            }
            if (tint > 0.5f) {
                const float d = tint - 0.5f;
                gr *= 1.0f + d;
                gb *= 1.0f + 2.4f * d;
            } else if (tint < 0.5f) {
                gg *= 1.0f + 1.8f * (0.5f - tint);
            }
            rgb[0] *= gr, rgb[1] *= gg, rgb[2] *= gb;
            uint16_t words[3];
            for (int c = 0; c < 3; ++c) {
                float v = evaluateDisplayCurve(rgb[c]);
                // The two powers combine to 1.2 / 1.8 = 2/3, so 0.125 becomes about 0.25, or about
                // 16384 at neutral contrast.
                v = fastExp2(fastLog2(v) * 1.2f);
                v = fastExp2(fastLog2(std::max(v, kTiny)) * 0.5555556f);
                words[c] = contrastOutput(v, table);
            }
            uint8_t* px = o.pixel(x, y);
            // Clipping is judged on the final words, after every adjustment; one channel at its
            // limit is enough, and the shadow mark takes precedence.
            const bool anyBlack = words[0] == 0 || words[1] == 0 || words[2] == 0;
            const bool anyWhite = words[0] == 65535 || words[1] == 65535 || words[2] == 65535;
            if (s.showClippedShadows != 0.0f && anyBlack) {
                store(px, oo, 0, 65535, 65535);
            } else if (s.showClippedHighlights != 0.0f && anyWhite) {
                store(px, oo, 65535, 0, 65535);
            } else {
                store(px, oo, words[0], words[1], words[2]);
            }
        }
    }
    return LB_ERROR_NONE;
}

}  // namespace lumo::kelda
