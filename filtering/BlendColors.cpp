/*
 * Blends one layer colour onto one base colour, with b standing for a base channel and l for a
 * layer channel in the helpers. blendColors picks one of two routes: some modes build the opacity
 * into their formula and return directly, while the rest take a value from blendChannel and mix it
 * linearly with the base. Inputs are not clamped on entry, so the limits inside the formulas are
 * the ones that apply.
 */
#include "filtering/BlendColors.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "common/libs/stdlib/debug/Report.h"
#include "common/libs/stdlib/math/FastExp2.h"

namespace lumo {
namespace filtering {

using lumo::math::Vec3f;

namespace {

// 127/255: the layer value that leaves the base unchanged under relighten.
constexpr float kRelightenMiddle = 0.49803922f;

// The weights add up to 1, so a grey keeps its value as its luma.
float luma(const Vec3f& c) {
    return 0.299f * c[0] + 0.587f * c[1] + 0.114f * c[2];
}

// Zero is settled before fastPow: to the power 0 it gives 1, to any other power 0. x must not be
// negative.
float powOfNonNegative(float x, float y) {
    if (x == 0.0f) {
        return y == 0.0f ? 1.0f : 0.0f;
    }
    return lumo::math::fastPow(x, y);
}

float overlay(float b, float l) {
    return b < 0.5f ? 2.0f * b * l : 1.0f - 2.0f * (1.0f - b) * (1.0f - l);
}

float screen(float b, float l) {
    return 1.0f - (1.0f - b) * (1.0f - l);
}

// Multiply and screen, weighted by the base itself: dark bases lean to b * l, bright ones to the
// screen value.
float softlight(float b, float l) {
    return (1.0f - b) * b * l + b * (1.0f - (1.0f - b) * (1.0f - l));
}

// A layer of exactly 1 is taken out first, as it would divide by zero. Otherwise b = 0.3 and l =
// 0.5 give 0.6.
float colorDodge(float b, float l) {
    return l == 1.0f ? 1.0f : std::min(b / (1.0f - l), 1.0f);
}

float relighten(float b, float l) {
    if (l < kRelightenMiddle) {
        return l * b * 2.007874f;
    }
    const float v = (l - kRelightenMiddle) * 1.9921874f * -2.0f;
    // For layers up to 1, v runs from 0 down to about -2, so the exponent falls from 1 to 0.25 and
    // b = 0.0625 rises to 0.5. Only layers above about 32 pass -127; their exponent of 0 gives 1.
    const float exponent = v < -127.0f ? 0.0f : lumo::math::fastExp2(v);
    return powOfNonNegative(b, exponent);
}

float hardlight(float b, float l) {
    return l < 0.5f ? 2.0f * l * b : 1.0f - 2.0f * (1.0f - l) * (1.0f - b);
}

// The fourth root of a sum of fourth powers, capped at 1: b = l = a = 0.5 gives the root of 0.125,
// about 0.59.
float addExposure(float b, float l, float a) {
    const float b2 = b * b;
    const float l2 = l * l;
    return std::sqrt(std::sqrt(std::min(b2 * b2 + 2.0f * a * (l2 * l2), 1.0f)));
}

// The base's chroma around the luma moved toward the layer's, rescaled to the room that the
// new luma leaves (at most five times), clamped to [0, 1].
Vec3f luminance(const Vec3f& base, const Vec3f& layer, float a) {
    const float y = luma(base);
    const float ym = (1.0f - a) * y + a * luma(layer);
    // For lumas in [0, 1] the divisor is at least 0.275 - 0.25 = 0.025, so it cannot reach zero.
    // Moving from luma 0.5 to 1 scales the chroma by 0.025 / 0.275, about 0.09.
    const float k =
        std::min((0.275f - (ym - 0.5f) * (ym - 0.5f)) / (0.275f - (y - 0.5f) * (y - 0.5f)), 5.0f);
    Vec3f out;
    for (int i = 0; i < 3; ++i) {
        const float v = (base[i] - y) * k + ym;
        out[i] = v < 0.0f ? 0.0f : std::min(1.0f, v);
    }
    return out;
}

// Bright parts of the base take the exposure sum, dark parts the mixed dodge.
Vec3f flare(const Vec3f& base, const Vec3f& layer, float a) {
    const float y = luma(base);
    Vec3f out;
    for (int i = 0; i < 3; ++i) {
        const float e = addExposure(base[i], layer[i], a);
        const float d = colorDodge(base[i], layer[i]) * a + base[i] * (1.0f - a);
        out[i] = y * e + (1.0f - y) * d;
    }
    return out;
}

// The blended value of one channel of the modes that are then mixed with the base.
float blendChannel(int mode, float b, float l) {
    switch (mode) {
        case BlendMultiply:
            return b * l;
        case BlendOverlay:
            return overlay(b, l);
        case BlendScreen:
            return screen(b, l);
        case BlendSoftlight:
            return softlight(b, l);
        case BlendRelighten:
            return relighten(b, l);
        case BlendOverlay2:
            return overlay(overlay(b, l), l);
        case BlendScreen2:
            // Screening twice multiplies 1 - b by 1 - l twice, so b = 0 and l = 0.5 give 0.75. The
            // next case does it four times and gives 0.9375.
            return 1.0f - (1.0f - b) * ((1.0f - l) * (1.0f - l));
        case BlendScreen4: {
            const float s = (1.0f - l) * (1.0f - l);
            return 1.0f - (1.0f - b) * (s * s);
        }
        case BlendSoftlight2:
            return softlight(softlight(b, l), l);
        case BlendColorDodge:
            return colorDodge(b, l);
        case BlendLighten:
            return std::max(b, l);
        case BlendDarken:
            return std::min(b, l);
        case BlendHardlight:
            return hardlight(b, l);
        // BlendNormal ends up here: the blended value is the layer itself.
        default:
            return l;
    }
}

}  // namespace

Vec3f blendColors(const Vec3f& base, const Vec3f& layer, int mode, float opacity) {
    // As an unsigned number a negative mode becomes very large, so one comparison catches both
    // ends of the range.
    if (static_cast<uint32_t>(mode) > static_cast<uint32_t>(BlendFlare)) {
        LUMO_FAIL("mode <= 17");
        mode = BlendNormal;
    }
    const float a = opacity;
    Vec3f out;
    switch (mode) {
        case BlendLuminance:
            return luminance(base, layer, a);
        case BlendFlare:
            return flare(base, layer, a);
        case BlendScreenPow:
            for (int i = 0; i < 3; ++i) {
                // Opacity scales the exponent: 0 leaves the base, 0.125 is a plain screen, and 1
                // screens eight times. At opacity 0 a layer of 1 needs 0 to the power 0 to be 1.
                out[i] = 1.0f - (1.0f - base[i]) * powOfNonNegative(1.0f - layer[i], 8.0f * a);
            }
            return out;
        case BlendAddExposure:
            for (int i = 0; i < 3; ++i) {
                out[i] = addExposure(base[i], layer[i], a);
            }
            return out;
        default:
            for (int i = 0; i < 3; ++i) {
                out[i] = blendChannel(mode, base[i], layer[i]) * a + base[i] * (1.0f - a);
            }
            return out;
    }
}

}  // namespace filtering
}  // namespace lumo
