#include "plugin/brisa/src/common4allHosts/filtering/QBY_Filters/LscAndSinterMixKernel.h"

#include <cmath>

#include "common/libs/stdlib/math/FastExp2.h"
#include "filters/ClampedParameter.h"
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/YCbCr.h"

namespace lumo {
namespace pluginfilter {

using lumo::math::fastLog2;
using String = lumo::filtering::FilterData::String;

namespace {

constexpr float kLow = 0.003921568f;
constexpr float kHigh = 0.99607843f;

inline float exp2Fast(float x) {
    return x < -127.0f ? 0.0f : lumo::math::fastExp2(x);
}

inline float lnFast(float x) {
    return fastLog2(x) * 0.6931472f;
}

// x^y by the fast functions; 0^y is 1 for y = 0 and 0 otherwise.
inline float powFast(float x, float y) {
    if (x == 0.0f) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return exp2Fast(fastLog2(x) * y);
}

inline float clampL(float x) {
    return x < kLow ? kLow : (x > kHigh ? kHigh : x);
}

inline float clamp01(float x) {
    return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x);
}

inline float tent(float centre, float v) {
    const float t = std::fabs(centre - v) * -3.411f + 1.0f;
    return t > 0.0f ? t : 0.0f;
}

// The power that turns the luminance (of logarithm `lnLum`) into `target`, limited to
// [1/8, 8]; an undefined ratio leaves the luminance as it is.
inline float luminanceExponent(float target, float lnLum) {
    const float r = lnFast(clampL(target)) / lnLum;
    if (!(r == r)) {
        return 1.0f;
    }
    return r < 0.125f ? 0.125f : (r > 8.0f ? 8.0f : r);
}

// 1 except within a small distance (squared norm `n`) of black or white.
inline float awayFromExtreme(float n) {
    const float e = -30.0f * n;
    return e > -10.0f ? 1.0f - exp2Fast(e * 1.442695f) : 1.0f;
}

void mixChroma(float w[3], int channel, float strength, float lane) {
    float ycc[3];
    lumo::sorrel::rgbToYcbcr(w, ycc);
    float& c = ycc[channel == 2 ? 1 : 2];
    c = strength * lane + c * (1.0f - strength);
    lumo::sorrel::ycbcrToRgb(ycc, w);
}

}  // namespace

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
    const float o = tent(0.8305f, v);
    const float m = tent(0.1954f, v);
    return m * low + ((1.0f - o - m) * med + hi * o);
}

float bandedDetailAgainstReference(float lum, float lane, float hi, float med, float low,
                                   float protectShadows, float protectHighlights) {
    const float q = lane < 0.5f ? 0.5f + (lane - 0.5f) * (protectShadows + 5.0f) / 5.0f
                                : 0.5f + (lane - 0.5f) * (protectHighlights + 2.5f) / 2.5f;
    return (lum - q) * bandWeight(q, hi, med, low);
}

float bandedDifference(float lum, float lane, float hi, float med, float low) {
    return (lane - lum) * (bandWeight(lum, hi, med, low) * 0.2857f);
}

void lscMixPixel(const LscMixSettings& s, const float o[3], float lane0, float lane1,
                 float out[3]) {
    const float lum = 0.299f * o[0] + 0.587f * o[1] + 0.114f * o[2];
    const float lanes[2] = {lane0, lane1};

    float detail[2];
    for (int i = 0; i < 2; ++i) {
        const float p = lanes[i];
        const float* w = s.bands[i];
        switch (s.mode[i]) {
            case 5:
                detail[i] = bandedDetailAgainstReference(lum, p, w[0], w[1], w[2], s.protectShadows,
                                                         s.protectHighlights);
                break;
            case 4:
                detail[i] = lum > 0.5f ? (1.0f - lum) * 2.0f * p + (lum - (1.0f - lum)) - lum
                                       : lum * 2.0f * p - lum;
                break;
            case 6:
            case 7:
                detail[i] = bandedDifference(lum, p, w[0], w[1], w[2]);
                break;
            default:
                detail[i] = p - lum;
        }
    }
    const float d0 = detail[0] * s.strength[0];

    const float lnLum = lnFast(clampL(lum));
    const float e0 = s.channel[0] == 1 ? luminanceExponent(lum + d0, lnLum) : 1.0f;
    const float e1 =
        s.channel[1] == 1 ? luminanceExponent(lum + detail[1] * s.strength[1], lnLum) : 1.0f;

    const float X = lnFast(e0) / 1.3862944f;
    const float Y = lnFast(e1) / 1.3862944f;
    float Z = (X + Y) - s.brightness;

    const bool ref0 = s.mode[0] == 5;
    const bool ref1 = s.mode[1] == 5;
    if (!(ref0 && ref1)) {
        const float excluded = ref0 ? X : (ref1 ? Y : 0.0f);
        float pz = Z - excluded;
        const float t = powFast(lum, exp2Fast(2.0f * pz));
        const float k = pz > 0.0f ? std::fmax(0.0f, 2.0f * (1.0f - t) - 1.0f) * s.protectShadows
                                  : std::fmax(0.0f, 2.0f * t - 1.0f) * s.protectHighlights;
        pz = pz * (1.0f - k);
        Z = pz + excluded;
    }

    const float e = powFast(lum, exp2Fast(2.0f * Z));

    const bool upper = e > 0.5f;
    float base = upper ? 2.0f - 2.0f * e : 2.0f * e;
    if (double(base) < 0.0001) {
        base = 0.0001f;
    }
    float cc = powFast(base, s.contrastGamma) * 0.5f;
    float pc = powFast(base, s.protectedGamma) * 0.5f;
    if (upper) {
        cc = 1.0f - cc;
        pc = 1.0f - pc;
    }
    const float h = upper ? std::fabs(e - 0.333f) / 0.667f * s.protectHighlights
                          : std::fabs(e - 0.666f) / 0.666f * s.protectShadows;
    const float lumOut = cc * (1.0f - h) + pc * h;

    float ratio =
        (0.275f - (lumOut - 0.5f) * (lumOut - 0.5f)) / (0.275f - (lum - 0.5f) * (lum - 0.5f));
    if (!(ratio <= 5.0f)) {
        ratio = 5.0f;
    }
    float w[3];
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

    const float n = o[0] * o[0] + o[1] * o[1] + o[2] * o[2];
    const float nw = (1.0f - o[0]) * (1.0f - o[0]) + (1.0f - o[1]) * (1.0f - o[1]) +
                     (1.0f - o[2]) * (1.0f - o[2]);
    const float az = awayFromExtreme(n);
    const float aw = awayFromExtreme(nw);

    const float mean = ((w[1] + w[0]) + w[2]) * 0.3333333f;
    float dev[3];
    for (int c = 0; c < 3; ++c) {
        dev[c] = w[c] - mean;
    }
    const float chroma = (std::fabs(dev[1]) + std::fabs(dev[0]) + std::fabs(dev[2])) * 0.5f;
    // A grey working pixel has no colourfulness to scale and stays grey.
    if (chroma > 0.0f) {
        for (int i = 0; i < 2; ++i) {
            if (s.channel[i] != 4) {
                continue;
            }
            const float keep = 1.0f - s.strength[i];
            const float gain = (lanes[i] / chroma) * s.strength[i];
            for (int c = 0; c < 3; ++c) {
                const float d = w[c] - mean;
                w[c] = (mean + d * keep) + d * gain;
            }
        }
    }

    const float m = 0.33333f * w[0] + 0.33333f * w[1] + 0.33333f * w[2];
    const float sat = s.saturation - (chromaLane ? 1.0f : 0.0f) * (1.0f - az * aw);
    const float spread = (1.0f - s.boostHighlights) - s.boostShadows;
    for (int c = 0; c < 3; ++c) {
        float v = m + (w[c] - m) * sat;
        v = v * s.total + o[c] * (1.0f - s.total);
        v = v * spread + s.boostShadows;
        // Written so that a NaN gives 0.
        out[c] = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
    }
}

}  // namespace pluginfilter
}  // namespace lumo
