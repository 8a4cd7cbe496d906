/*
 * Mixes two lane images into a pixel on the CPU, together with global and per-point brightness,
 * contrast and saturation. LaneMixSettings::of and laneMixPoints prepare the parameters and the
 * active control points, and laneMixPixel then uses both for a single pixel. There, the tonal
 * changes are gathered as exponents on the pixel's luma, protected and applied, followed by the
 * contrast curve. Colour is rebuilt around the new luma, lanes that carry chroma or saturation are
 * applied, and the result is blended with the input.
 */
#include "plugin/sorrel/src/common/filtering/LaneMixKernel.h"

#include <algorithm>
#include <cmath>

#include "common/libs/stdlib/math/FastExp2.h"
#include "filters/ClampedParameter.h"
#include "plugin/sorrel/src/common/filtering/LaneMixConversions.h"
#include "plugin/sorrel/src/common/filtering/qby_filters/YCbCr.h"

namespace lumo {
namespace sorrel {

using lumo::math::fastExp2;
using lumo::math::fastLog2;
using String = lumo::filtering::FilterData::String;

namespace {

// About 1/255 and 254/255. Limiting a level to this range keeps its logarithm finite and away from
// 0, which matters because exponentTerm divides by one.
constexpr float kLow = 0.003921568f;
constexpr float kHigh = 0.99607843f;
// The implicit neutral point: weight, and weight times its reference level 0.5.
constexpr float kNeutralWeight = 1.3e-6f;
constexpr float kNeutralLevel = 6.5e-7f;

inline float clampTo(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

inline float ln(float v) {
    return fastLog2(v) * 0.6931472f;
}

// fastExp2 with the range's lower end: 0 below -127.
inline float exp2Fast(float v) {
    return v < -127.0f ? 0.0f : fastExp2(v);
}

// x^y by the fast functions, for x >= 0: 0^y is 1 for y = 0 and 0 otherwise.
inline float powFast(float x, float y) {
    if (!(x > 0.0f)) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return exp2Fast(fastLog2(x) * y);
}

// The power that maps g onto `target`, as half its base-2 logarithm.
inline float exponentTerm(float target, float lg) {
    // For g = 0.5 and a target of 0.25 the ratio of logarithms is 2, and the term is 0.5;
    // laneMixPixel later raises to 2^(2 * 0.5) = 2, and 0.5^2 is 0.25. The limits 0.125 and 8 keep
    // a term within -1.5 to 1.5, and the divisor is 2 ln 2.
    const float r = clampTo(ln(clampTo(target, kLow, kHigh)) / lg, 0.125f, 8.0f);
    return ln(r) / 1.3862944f;
}

void replaceChroma(float rgb[3], int channel, float strength, float lane) {
    float ycc[3];
    rgbToYcbcr(rgb, ycc);
    // Channel 2 blends the lane into ycc[1] and channel 3 into ycc[2]; the other two components
    // stay as they are.
    const int k = channel == 2 ? 1 : 2;
    ycc[k] = ycc[k] * (1.0f - strength) + strength * lane;
    ycbcrToRgb(ycc, rgb);
}

}  // namespace

LaneMixSettings LaneMixSettings::of(const lumo::filtering::FilterData& data) {
    const auto value = [&](const char* name) {
        return lumo::filtering::clampedParameter(data, String(name));
    };
    LaneMixSettings s;
    s.total = value("totalStrength") * 0.01f;
    const float factor = value("strengthFactor") * 0.01f;
    s.a[0] = value("strength0") * 0.01f;
    s.a[1] = value("strength1") * 0.01f;
    // The a values stay without the global factor because laneMixPixel multiplies them by the
    // points' own factor as well.
    s.b[0] = s.a[0] * factor;
    s.b[1] = s.a[1] * factor;
    s.brightness = value("brightness") * 0.01f;
    s.contrast = value("contrast") * 0.01f;
    s.saturation = value("saturation") * 0.01f;
    s.channel[0] = int(value("selectedChannel0"));
    s.channel[1] = int(value("selectedChannel1"));
    s.fixed[0] = int(value("sinterStrucLscMode0")) == 5;
    s.fixed[1] = int(value("sinterStrucLscMode1")) == 5;
    s.protectShadows = value("protectShadows") * 0.01f;
    s.protectHighlights = value("protectHighlights") * 0.01f;
    s.boostShadows = value("boostShadows") * 0.01f;
    s.boostHighlights = value("boostHighlights") * 0.01f;
    const ContrastGammas gammas = ContrastGammas::of(s.contrast);
    s.e1 = gammas.gamma;
    s.e2 = gammas.protectedGamma;
    return s;
}

std::vector<LaneMixPoint> laneMixPoints(const float* rows, int available, float count) {
    std::vector<LaneMixPoint> points;
    // The count is capped at 64 before the conversion to int and then by the rows available; zero,
    // negative and NaN counts give no points. A count of 70 with 10 rows reads 10.
    const int n = std::min(count > 0.0f ? int(std::min(count, 64.0f)) : 0, available);
    for (int i = 0; i < n; ++i) {
        // A row holds kWidth pixels of four floats. Its first five floats are the adjustments and
        // the reference level read below.
        const float* row = rows + size_t(i) * 4 * ControlPointRows::kWidth;
        if (!controlPointRowActive(row)) {
            continue;
        }
        LaneMixPoint p;
        p.row = ControlPointRow::fromRow(row);
        p.brightness = row[0];
        p.contrast = row[1];
        p.saturation = row[2];
        p.strengthFactor = row[3];
        p.level = row[4];
        points.push_back(p);
    }
    return points;
}

void laneMixPixel(const LaneMixSettings& s, const std::vector<LaneMixPoint>& points,
                  const float in[3], float lane0, float lane1, const float denoised[3], float x,
                  float y, float out[3]) {
    const float R = in[0];
    const float G = in[1];
    const float B = in[2];
    const float g = 0.299f * R + 0.587f * G + 0.114f * B;

    float d = 0.0f;
    float Ab = 0.0f;
    float As = 0.0f;
    float Af = 0.0f;
    // Without points, d and the three averages stay 0, so just the global settings act.
    if (!points.empty()) {
        float q[3];
        controlPointColourCoordinates(denoised[0], denoised[1], denoised[2], q);
        float W = kNeutralWeight;
        float El = kNeutralLevel;
        float sb = 0.0f;
        float sc = 0.0f;
        float ss = 0.0f;
        float sf = 0.0f;
        for (const LaneMixPoint& p : points) {
            const float w = p.row.weight(x, y, q);
            W += w;
            El += w * p.level;
            sb += w * p.brightness;
            sc += w * p.contrast;
            ss += w * p.saturation;
            sf += w * p.strengthFactor;
        }
        const float E = El / W;
        // The weighted mean of the reference levels, which is the pivot of the local contrast. Far
        // from all points it approaches 0.5, and the averaged adjustments approach 0.
        Ab = sb / W;
        const float Ac = sc / W;
        As = ss / W;
        Af = sf / W;
        // Local contrast pushes g away from E. With E = 0.5, g = 0.25 and Ac = 0.5, pk is 2 and Ep
        // = 0.5 * 0.5^2 = 0.125, so d is -0.125. The other branch mirrors this above E, and both
        // leave g unchanged at pk = 1.
        const float pk = exp2Fast(2.0f * Ac);
        float Ep = g;
        if (E > g) {
            Ep = E * powFast(std::max(0.00002f, g / E), pk);
        } else {
            // A reference level of 1 (a white point) leaves nothing above it to stretch.
            const float room = 1.0f - E;
            const float t = room > 0.0f ? std::max(0.00002f, 1.0f - (g - E) / room) : 1.0f;
            Ep = E + room * (1.0f - powFast(t, pk));
        }
        d = Ep - g;
    }

    // Global and local factors add up: a strength of 0.5 with a global factor of 0.4 and a local
    // one of 0.2 gives 0.2 + 0.1 = 0.3.
    const float k0 = clampTo(s.a[0] * Af + s.b[0], 0.0f, 1.0f);
    const float k1 = clampTo(s.a[1] * Af + s.b[1], 0.0f, 1.0f);
    const float lg = ln(clampTo(g, kLow, kHigh));
    const float ev0 = s.channel[0] == 1 ? exponentTerm((lane0 - g) * k0 + g, lg) : 0.0f;
    const float ev1 = s.channel[1] == 1 ? exponentTerm((lane1 - g) * k1 + g, lg) : 0.0f;
    const float ev2 = exponentTerm(d + g, lg);
    // U is half the base-2 logarithm of the exponent applied to the luma, so negative values
    // brighten; that is why brightness is subtracted. With brightness 0.5 and nothing else, U =
    // -0.5 gives the exponent 0.5, which takes 0.25 to about 0.5.
    float U = ev0 + ev1 + ev2 - s.brightness - Ab;

    if (!(s.fixed[0] && s.fixed[1])) {
        // A fixed lane's term is taken out before protection and added back in full. With both
        // lanes fixed this block is skipped and U stays as it is.
        const float kept = s.fixed[0] ? ev0 : (s.fixed[1] ? ev1 : 0.0f);
        const float V = U - kept;
        const float q = powFast(g, exp2Fast(2.0f * V));
        // q is the luma that V alone would give. Darkening is held back once q falls below 0.5,
        // brightening once it rises above: for V > 0, q = 0.2 and protectShadows = 0.5, w = 0.6 *
        // 0.5 = 0.3, so 70 percent of V remains.
        const float w = V > 0.0f ? std::max(0.0f, 2.0f * (1.0f - q) - 1.0f) * s.protectShadows
                                 : std::max(0.0f, 2.0f * q - 1.0f) * s.protectHighlights;
        U = V * (1.0f - w) + kept;
    }

    // A power leaves 0 at 0, so this small shift lets black respond to brightening: U = -1 lifts
    // it to 1/255 first.
    const float y0 = clampTo(g - U / 255.0f, 0.0f, 1.0f);
    const float P = exp2Fast(2.0f * U);
    const float f = powFast(y0, P);
    const bool hi = f > 0.5f;
    // Folds the upper half onto the lower so that one power yields an S-curve around 0.5. With e1
    // = 2, f = 0.25 and f = 0.75 both give o = 0.5 and A = 0.125, and the upper one is turned back
    // to 0.875.
    const float o = hi ? 2.0f - 2.0f * f : 2.0f * f;
    const float oc = double(o) < 0.0001 ? 0.0001f : o;
    float A = 0.5f * powFast(oc, s.e1);
    float Bc = 0.5f * powFast(oc, s.e2);
    if (hi) {
        A = 1.0f - A;
        Bc = 1.0f - Bc;
    }
    // The share of the weaker curve, growing from about a quarter at mid-grey to 1 at white or
    // black, times the protection setting.
    const float wp = hi ? std::fabs(f - 0.333f) / 0.667f * s.protectHighlights
                        : std::fabs(f - 0.666f) / 0.666f * s.protectShadows;
    const float X = A * (1.0f - wp) + Bc * wp;

    // Scales the colour offsets down as luma moves towards either end: from g = 0.5 to X = 0.8 the
    // ratio is 0.185 / 0.275, about 0.67. For levels within 0 to 1 the divisor stays at 0.025 or
    // more, and the cap of 5 limits the gain.
    const float ratio =
        std::min((0.275f - (X - 0.5f) * (X - 0.5f)) / (0.275f - (g - 0.5f) * (g - 0.5f)), 5.0f);
    float rgb[3];
    for (int c = 0; c < 3; ++c) {
        rgb[c] = clampTo(X + ratio * (in[c] - g), 0.0f, 1.0f);
    }

    bool chroma = false;
    for (int lane = 0; lane < 2; ++lane) {
        const int channel = s.channel[lane];
        if (channel == 2 || channel == 3) {
            replaceChroma(rgb, channel, s.b[lane], lane == 0 ? lane0 : lane1);
            chroma = true;
        }
    }

    const auto attenuation = [](float n) {
        // The factor 1.442695 is 1 / ln 2, so this is 1 - exp(-30 n), taken as 1 once the
        // exponential is negligible.
        const float e = -30.0f * n;
        return e > -10.0f ? 1.0f - exp2Fast(e * 1.442695f) : 1.0f;
    };
    // Close to 1 near black or white and close to 0 for colours far from both. It is subtracted
    // from the saturation below if a lane replaced chroma, so the extremes lose their colour.
    const float att = 1.0f - attenuation(R * R + G * G + B * B) *
                                 attenuation((1.0f - R) * (1.0f - R) + (1.0f - G) * (1.0f - G) +
                                             (1.0f - B) * (1.0f - B));

    const float mean = (rgb[0] + rgb[1] + rgb[2]) * 0.3333333f;
    const float cm =
        (std::fabs(rgb[0] - mean) + std::fabs(rgb[1] - mean) + std::fabs(rgb[2] - mean)) * 0.5f;
    // A grey pixel has no offsets to scale, and cm = 0 would divide by zero.
    if (cm > 0.0f) {
        for (int lane = 0; lane < 2; ++lane) {
            if (s.channel[lane] == 4) {
                // At full strength the lane value becomes the new colour spread: for 0.8, 0.5, 0.2
                // the mean is 0.5 and cm 0.3, so a lane value of 0.6 doubles the offsets.
                const float scale =
                    (1.0f - s.b[lane]) + s.b[lane] * (lane == 0 ? lane0 : lane1) / cm;
                for (float& v : rgb) {
                    v = mean + (v - mean) * scale;
                }
            }
        }
    }

    const float yq = (rgb[0] + rgb[1] + rgb[2]) * 0.33333f;
    // Global and local saturation add up. The floor at 0 stops at grey, since a negative factor
    // would invert the colours.
    const float ks = std::max(0.0f, (1.0f + s.saturation) - (chroma ? att : 0.0f) + As);
    // The boosts compress the output range after the blend with the input: boostShadows = 1 alone
    // maps 0 to 1 onto 0.25 to 1, and boostHighlights = 1 alone onto 0 to 0.75.
    const float keep = 1.0f - 0.25f * s.boostHighlights - 0.25f * s.boostShadows;
    for (int c = 0; c < 3; ++c) {
        float v = yq + (rgb[c] - yq) * ks;
        v = v * s.total + in[c] * (1.0f - s.total);
        v = v * keep + 0.25f * s.boostShadows;
        // Written so that a NaN gives 0.
        out[c] = v > 1.0f ? 1.0f : (v > 0.0f ? v : 0.0f);
    }
}

}  // namespace sorrel
}  // namespace lumo
