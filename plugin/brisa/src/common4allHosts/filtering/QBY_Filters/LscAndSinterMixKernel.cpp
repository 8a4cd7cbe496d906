/*
 * Mixes two detail lanes into RGB pixels with one template, mixLanes, that runs on a single float
 * or on four pixels in a Float4. Settings are read beforehand by LscMixSettings::of; lscMixRow
 * feeds the template blocks of four and then the leftover pixels singly. Inside, lanes on channel
 * 1 become exponents on the luminance, which are merged with brightness, damped by the protections
 * and followed by contrast. The colour is rebuilt around the new luminance before lanes on
 * channels 2, 3 and 4 touch it, and the input is blended back last.
 */
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixKernel.h"

#include <cmath>

#include "filters/ClampedParameter.h"
#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/FloatLanes.h"
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/YCbCr.h"

namespace lumo {
namespace pluginfilter {

using String = lumo::filtering::FilterData::String;

namespace {

using lanes::exp2Lanes;
using lanes::fabsLanes;
using lanes::log2Lanes;
using lanes::maxZero;
using lanes::select;

// 1/255 and 254/255. Logarithms in luminanceExponent are taken of values inside these limits,
// which keeps the divisor lnLum away from zero: ln(254/255) is about -0.0039.
constexpr float kLow = 0.003921568f;
constexpr float kHigh = 0.99607843f;

// The smallest float at or above the double 0.0001: a float lies below the double exactly
// when it lies below this one.
const float kBaseFloor = [] {
    const float f = float(0.0001);
    return double(f) >= 0.0001 ? f : std::nextafter(f, 1.0f);
}();

template <class L>
L lnFast(L x) {
    return log2Lanes(x) * 0.6931472f;
}

// x^y by the fast functions; 0^y is 1 for y = 0 and 0 otherwise.
template <class L>
L powFast(L x, L y) {
    return select(x == 0.0f, select(y == 0.0f, L(1.0f), L(0.0f)), exp2Lanes(log2Lanes(x) * y));
}

// A NaN fails both comparisons and passes through; luminanceExponent then catches it with r != r.
template <class L>
L clampL(L x) {
    return select(x < kLow, L(kLow), select(x > kHigh, L(kHigh), x));
}

template <class L>
L clamp01(L x) {
    return select(x < 0.0f, L(0.0f), select(x > 1.0f, L(1.0f), x));
}

// A triangle of height 1 at the centre, falling to 0 at a distance of 1/3.411, about 0.293.
template <class L>
L tent(float centre, L v) {
    const L t = fabsLanes(centre - v) * -3.411f + 1.0f;
    return select(t > 0.0f, t, L(0.0f));
}

// The power that turns the luminance (of logarithm `lnLum`) into `target`, limited to
// [1/8, 8]; an undefined ratio leaves the luminance as it is.
template <class L>
L luminanceExponent(L target, L lnLum) {
    // lum^r = target gives r = ln(target) / ln(lum), so luminance 0.5 with target 0.25 yields 2.
    const L r = lnFast(clampL(target)) / lnLum;
    return select(r != r, L(1.0f), select(r < 0.125f, L(0.125f), select(r > 8.0f, L(8.0f), r)));
}

// 1 except within a small distance (squared norm `n`) of black or white.
template <class L>
L awayFromExtreme(L n) {
    // Computes 1 - exp(-30n); 1.442695 is 1/ln 2, needed for the base 2 function. The result is 0
    // at n = 0, about 0.26 at n = 0.01, and is taken as 1 from n = 1/3 on.
    const L e = -30.0f * n;
    return select(e > -10.0f, 1.0f - exp2Lanes(e * 1.442695f), L(1.0f));
}

void mixChroma(float w[3], int channel, float strength, float lane) {
    float ycc[3];
    lumo::sorrel::rgbToYcbcr(w, ycc);
    // Channel 2 picks component 1, channel 3 component 2. Strength 0 keeps the pixel's own value,
    // strength 1 replaces it by the lane.
    float& c = ycc[channel == 2 ? 1 : 2];
    c = strength * lane + c * (1.0f - strength);
    lumo::sorrel::ycbcrToRgb(ycc, w);
}

#if defined(__SSE2__)
// The chroma conversions lane by lane.
void mixChroma(lanes::Float4 w[3], int channel, float strength, lanes::Float4 lane) {
    alignas(16) float planes[4][4];
    for (int c = 0; c < 3; ++c) {
        w[c].store(planes[c]);
    }
    lane.store(planes[3]);
    for (int l = 0; l < 4; ++l) {
        // Each pixel goes through the scalar overload, so the four-wide path keeps the bits of the
        // single-pixel one.
        float pixel[3] = {planes[0][l], planes[1][l], planes[2][l]};
        mixChroma(pixel, channel, strength, planes[3][l]);
        for (int c = 0; c < 3; ++c) {
            planes[c][l] = pixel[c];
        }
    }
    for (int c = 0; c < 3; ++c) {
        w[c] = lanes::Float4::load(planes[c]);
    }
}
#endif

template <class L>
L bandWeightOf(L v, float hi, float med, float low) {
    const L o = tent(0.8305f, v);
    const L m = tent(0.1954f, v);
    return m * low + ((1.0f - o - m) * med + hi * o);
}

template <class L>
L detailAgainstReference(L lum, L lane, float hi, float med, float low, float protectShadows,
                         float protectHighlights) {
    // With protectShadows 1 the factor is 1.2 and a lane of 0.3 becomes 0.26; with
    // protectHighlights 1 it is 1.4 and 0.7 becomes 0.78. The result is luminance minus reference,
    // the opposite sign to differenceOf.
    const L q = select(lane < 0.5f, 0.5f + (lane - 0.5f) * (protectShadows + 5.0f) / 5.0f,
                       0.5f + (lane - 0.5f) * (protectHighlights + 2.5f) / 2.5f);
    return (lum - q) * bandWeightOf(q, hi, med, low);
}

template <class L>
L differenceOf(L lum, L lane, float hi, float med, float low) {
    return (lane - lum) * (bandWeightOf(lum, hi, med, low) * 0.2857f);
}

// The mix of one pixel per lane; the settings' choices are taken once for all lanes, the
// pixels' by `select`.
template <class L>
void mixLanes(const LscMixSettings& s, const L o[3], L lane0, L lane1, L out[3]) {
    const L lum = 0.299f * o[0] + 0.587f * o[1] + 0.114f * o[2];
    const L lanes[2] = {lane0, lane1};

    L detail[2] = {L(0.0f), L(0.0f)};
    for (int i = 0; i < 2; ++i) {
        const L p = lanes[i];
        const float* w = s.bands[i];
        switch (s.mode[i]) {
            case 5:
                detail[i] = detailAgainstReference(lum, p, w[0], w[1], w[2], s.protectShadows,
                                                   s.protectHighlights);
                break;
            case 4:
                // An overlay of the lane on the luminance, less the luminance. A lane of 0.5 is
                // neutral in both halves; a lane of 0.75 adds 0.125 at luminance 0.25 and also at
                // 0.75.
                detail[i] = select(lum > 0.5f, (1.0f - lum) * 2.0f * p + (lum - (1.0f - lum)) - lum,
                                   lum * 2.0f * p - lum);
                break;
            case 6:
            case 7:
                detail[i] = differenceOf(lum, p, w[0], w[1], w[2]);
                break;
            default:
                detail[i] = p - lum;
        }
    }
    const L d0 = detail[0] * s.strength[0];

    const L lnLum = lnFast(clampL(lum));
    // An exponent of 1 leaves the luminance alone and adds 0 to the sum below, which is how lanes
    // on other channels stay out of this step.
    const L e0 = s.channel[0] == 1 ? luminanceExponent(lum + d0, lnLum) : L(1.0f);
    const L e1 =
        s.channel[1] == 1 ? luminanceExponent(lum + detail[1] * s.strength[1], lnLum) : L(1.0f);

    // Dividing by ln 4 gives half the base 2 logarithm, so adding X and Y multiplies the
    // exponents, and exp2(2 * Z) restores them: e0 = 2 gives X = 0.5 and then lum^2. Positive
    // brightness lowers the exponent and so lightens.
    const L X = lnFast(e0) / 1.3862944f;
    const L Y = lnFast(e1) / 1.3862944f;
    L Z = (X + Y) - s.brightness;

    const bool ref0 = s.mode[0] == 5;
    const bool ref1 = s.mode[1] == 5;
    // Mode 5 has already used the protections in its reference, so its share is set aside and only
    // the rest is damped. A positive pz darkens and is held back where t falls below 0.5, a
    // negative one where t exceeds 0.5.
    if (!(ref0 && ref1)) {
        const L excluded = ref0 ? X : (ref1 ? Y : L(0.0f));
        L pz = Z - excluded;
        const L t = powFast(lum, exp2Lanes(2.0f * pz));
        const L k = select(pz > 0.0f, maxZero(2.0f * (1.0f - t) - 1.0f) * s.protectShadows,
                           maxZero(2.0f * t - 1.0f) * s.protectHighlights);
        pz = pz * (1.0f - k);
        Z = pz + excluded;
    }

    const L e = powFast(lum, exp2Lanes(2.0f * Z));

    // Both halves use the same power curve, mirrored around 0.5, so 0.5 stays fixed for either
    // gamma. With gamma 2, e = 0.25 gives 0.125 and e = 0.75 gives 0.875.
    const auto upper = e > 0.5f;
    L base = select(upper, 2.0f - 2.0f * e, 2.0f * e);
    base = select(base < kBaseFloor, L(0.0001f), base);
    L cc = powFast(base, L(s.contrastGamma)) * 0.5f;
    L pc = powFast(base, L(s.protectedGamma)) * 0.5f;
    cc = select(upper, 1.0f - cc, cc);
    pc = select(upper, 1.0f - pc, pc);
    // The share of the protected curve grows from about a quarter of the protection at e = 0.5 to
    // all of it at black or white.
    const L h = select(upper, fabsLanes(e - 0.333f) / 0.667f * s.protectHighlights,
                       fabsLanes(e - 0.666f) / 0.666f * s.protectShadows);
    const L lumOut = cc * (1.0f - h) + pc * h;

    // Scales the colour differences by how much room the new luminance leaves compared with the
    // old one: the parabola is 0.275 at mid-grey and 0.025 at black and white. Going from 0 to 0.5
    // would give 11, so the ratio is capped at 5; the negated comparison sends a NaN there too.
    L ratio = (0.275f - (lumOut - 0.5f) * (lumOut - 0.5f)) / (0.275f - (lum - 0.5f) * (lum - 0.5f));
    ratio = select(!(ratio <= 5.0f), L(5.0f), ratio);
    L w[3] = {L(0.0f), L(0.0f), L(0.0f)};
    for (int c = 0; c < 3; ++c) {
        w[c] = clamp01((o[c] - lum) * ratio + lumOut);
    }

    bool chromaLane = false;
    for (int i = 0; i < 2; ++i) {
        if (s.channel[i] == 2 || s.channel[i] == 3) {
            mixChroma(w, s.channel[i], s.strength[i], lanes[i]);
            chromaLane = true;
        }
    }

    const L n = o[0] * o[0] + o[1] * o[1] + o[2] * o[2];
    const L nw = (1.0f - o[0]) * (1.0f - o[0]) + (1.0f - o[1]) * (1.0f - o[1]) +
                 (1.0f - o[2]) * (1.0f - o[2]);
    const L az = awayFromExtreme(n);
    const L aw = awayFromExtreme(nw);

    const L mean = ((w[1] + w[0]) + w[2]) * 0.3333333f;
    const L chroma =
        (fabsLanes(w[1] - mean) + fabsLanes(w[0] - mean) + fabsLanes(w[2] - mean)) * 0.5f;
    // A grey working pixel has no colourfulness to scale and stays grey.
    const auto colourful = chroma > 0.0f;
    for (int i = 0; i < 2; ++i) {
        if (s.channel[i] != 4) {
            continue;
        }
        // Moves the colourfulness towards the lane's value while keeping the mean. With chroma
        // 0.2, lane 0.4 and strength 0.5, keep is 0.5 and gain 1, so differences grow by 1.5 and
        // chroma becomes 0.3. The division by a zero chroma is discarded by the select.
        const float keep = 1.0f - s.strength[i];
        const L gain = (lanes[i] / chroma) * s.strength[i];
        for (int c = 0; c < 3; ++c) {
            const L d = w[c] - mean;
            w[c] = select(colourful, (mean + d * keep) + d * gain, w[c]);
        }
    }

    const L m = 0.33333f * w[0] + 0.33333f * w[1] + 0.33333f * w[2];
    // After a chroma lane, an input pixel near black or white loses up to 1 of its saturation, so
    // that the lane does not tint it. At saturation 1, pure black ends up grey.
    const L sat = s.saturation - (chromaLane ? 1.0f : 0.0f) * (1.0f - az * aw);
    // Maps 0 to boostShadows and 1 to 1 - boostHighlights, applied after the mix with the input,
    // so it acts even when total is 0.
    const float spread = (1.0f - s.boostHighlights) - s.boostShadows;
    for (int c = 0; c < 3; ++c) {
        L v = m + (w[c] - m) * sat;
        v = v * s.total + o[c] * (1.0f - s.total);
        v = v * spread + s.boostShadows;
        // Written so that a NaN gives 0.
        out[c] = select(v > 1.0f, L(1.0f), select(v > 0.0f, v, L(0.0f)));
    }
}

}  // namespace

// The lane strengths are products of two percentages: 50 with a factor of 50 gives 0.25.
// Saturation is centred on 1, so a parameter of 0 changes nothing, and a boost parameter of 100
// amounts to 0.25.
LscMixSettings LscMixSettings::of(const lumo::filtering::FilterData& data) {
    const auto value = [&](const char* name) {
        return lumo::filtering::clampedParameter(data, String(name));
    };
    static const char* const kBandNames[2][3] = {
        {"strength0_hi", "strength0_med", "strength0_low"},
        {"strength1_hi", "strength1_med", "strength1_low"}};
    LscMixSettings s;
    s.total = value("totalStrength") * 0.01f;
    const float factor = value("strengthFactor") * 0.01f;
    s.strength[0] = value("strength0") * 0.01f * factor;
    s.strength[1] = value("strength1") * 0.01f * factor;
    for (int lane = 0; lane < 2; ++lane) {
        for (int b = 0; b < 3; ++b) {
            s.bands[lane][b] = lumo::sorrel::bandStrengthOf(value(kBandNames[lane][b]));
        }
    }
    s.mode[0] = int(value("sinterStrucLscMode0"));
    s.mode[1] = int(value("sinterStrucLscMode1"));
    s.channel[0] = int(value("selectedChannel0"));
    s.channel[1] = int(value("selectedChannel1"));
    s.brightness = value("brightness") * 0.01f;
    const float c = value("contrast") * 0.01f;
    const lumo::sorrel::ContrastGammas gammas = lumo::sorrel::ContrastGammas::of(c);
    s.contrastGamma = gammas.gamma;
    s.protectedGamma = gammas.protectedGamma;
    s.saturation = value("saturation") * 0.01f + 1.0f;
    s.protectShadows = value("protectShadows") * 0.01f;
    s.protectHighlights = value("protectHighlights") * 0.01f;
    s.boostShadows = value("boostShadows") * 0.01f * 0.25f;
    s.boostHighlights = value("boostHighlights") * 0.01f * 0.25f;
    return s;
}

float bandWeight(float v, float hi, float med, float low) {
    return bandWeightOf(v, hi, med, low);
}

float bandedDetailAgainstReference(float lum, float lane, float hi, float med, float low,
                                   float protectShadows, float protectHighlights) {
    return detailAgainstReference(lum, lane, hi, med, low, protectShadows, protectHighlights);
}

float bandedDifference(float lum, float lane, float hi, float med, float low) {
    return differenceOf(lum, lane, hi, med, low);
}

void lscMixPixel(const LscMixSettings& s, const float o[3], float lane0, float lane1,
                 float out[3]) {
    mixLanes(s, o, lane0, lane1, out);
}

void lscMixRow(const LscMixSettings& s, const float* const rgb[3], const float* lane0,
               const float* lane1, float* const out[3], int width) {
    int i = 0;
#if defined(__SSE2__)
    using lanes::Float4;
    // A width of 10 takes two blocks here and leaves two pixels to the loop below. Each step loads
    // its inputs before it stores, so the output planes may be the input planes themselves.
    for (; i + 4 <= width; i += 4) {
        const Float4 o[3] = {Float4::load(rgb[0] + i), Float4::load(rgb[1] + i),
                             Float4::load(rgb[2] + i)};
        Float4 result[3] = {Float4(0.0f), Float4(0.0f), Float4(0.0f)};
        mixLanes(s, o, Float4::load(lane0 + i), Float4::load(lane1 + i), result);
        for (int c = 0; c < 3; ++c) {
            result[c].store(out[c] + i);
        }
    }
#endif
    for (; i < width; ++i) {
        const float o[3] = {rgb[0][i], rgb[1][i], rgb[2][i]};
        float result[3];
        mixLanes(s, o, lane0[i], lane1[i], result);
        for (int c = 0; c < 3; ++c) {
            out[c][i] = result[c];
        }
    }
}

}  // namespace pluginfilter
}  // namespace lumo
