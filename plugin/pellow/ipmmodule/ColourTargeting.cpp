/*
 * Turns a colour set under a name such as UserColor[3] into slider values for that control point.
 * UpdateParameter reads the point's handle from the host, has slidersFromImageColor search for
 * sliders, and writes the handle back. The search keeps sixteen candidates from a coarse grid,
 * refines each with iterateSliderValues and takes the nearest. Candidates are scored by
 * getColorDistance, which runs transformPixel on the image colour. That colour comes from
 * handleColors, which must be filled before a request can have an effect.
 */
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "plugin/pellow/ipmmodule/SliderValues.h"
#include "plugin/pellow/ipmmodule/zuzTolvar.h"

// Choosing a colour for a control point: a scalar model of one point's sliders at
// full strength, and a search for the sliders that move the image colour under the
// point closest to the chosen one.

namespace {

float Clamp100(float v) {
    return std::clamp(v, -100.0f, 100.0f);
}

// The distance is kept beside its handle so that finding the worst or best entry does not run the
// model again; the two must be replaced together.
struct Candidate {
    lumoColorHandle handle;
    double distance;
};

// The seven sliders the search moves, in the order the refinement visits them after
// the hue.
float lumoColorHandle::*const kSliders[6] = {
    &lumoColorHandle::saturation, &lumoColorHandle::brightness, &lumoColorHandle::red,
    &lumoColorHandle::green,      &lumoColorHandle::blue,       &lumoColorHandle::warmth};

// Keeps the hue in -180 to 179. It handles a single step past either end, so 180 becomes -180 and
// -181 becomes 179; larger overshoots would not wrap correctly.
float WrapHue(int32_t h) {
    return float(h > 179 ? -180 : h < -180 ? 179 : h);
}

}  // namespace

lumoColor zuzTolvar::transformPixel(const lumoColor& colour, const lumoColorHandle& h) const {
    const double R = colour.c[0], G = colour.c[1], B = colour.c[2];
    // This equals R² + G² + B² - RG - GB - RB, which is zero only for a grey. The angle then stays
    // 0 and the division below is avoided.
    const double q = (R - B) * (G - B) + (R - G) * (R - G);
    double theta = 0;
    if (q != 0) {
        // Rounding can carry the cosine a hair past 1.
        theta = std::acos(std::clamp(((R - G) + (R - B)) / (2 * std::sqrt(q)), -1.0, 1.0));
        // acos covers only half the circle, so colours with more blue than green are mirrored into
        // the other half: pure blue gives 120 degrees, which becomes 240.
        if (G - B < 0) {
            theta = TWOPI - theta;
        }
    }
    // Offsets brightness by up to 70 either way as the hue turns, and by nothing at hue 0. For an
    // angle of 0 and a hue of 60, the cosines are 1 and -1, giving 70.
    const float delta = float(
        (std::cos(3 * theta) - std::cos(3 * (double(h.hue) * TWOPI / 360 + theta))) * 0.5 * 70);
    const float a = Clamp100(h.brightness + delta);
    const float Rp = tolvar::ExpandChannel(h.red) / 3 + a;
    const float Gp = tolvar::ExpandChannel(h.green) / 3 + a;
    const float Bp = tolvar::ExpandChannel(h.blue) / 3 + a;
    const float J = ((Rp + Gp) + Bp) / 3;

    // The search sets contrast to 0, which makes k zero and leaves L depending on saturation
    // alone.
    const float k = h.contrast < 0 ? h.contrast / 2 : h.contrast;
    const float L = tolvar::ExpandSaturation((100 + h.saturation) * k / -200 + h.saturation) + 100;
    const int32_t i = tolvar::TruncHue(h.hue);
    // For hues of -180 to 179 the indices run from 60 to 659, which the table must cover. An L of
    // 100 leaves the weights as they are, and an L of 0 makes all three 350.
    const float C = (hueWeights[i + 360] - 350) * L / 100 + 350;
    const float D = (hueWeights[i + 480] - 350) * L / 100 + 350;
    const float E = (hueWeights[i + 240] - 350) * L / 100 + 350;

    const float K = h.warmth + 400, O = 2000 - h.warmth, V = 400 - h.warmth;
    // J is the mean of the three offsets, so these factors average 100 and carry only the balance
    // between channels; the shared part is applied later through U.
    const float HR = Rp - J + 100, HG = Gp - J + 100, HB = Bp - J + 100;
    const float diagonal = 0.001024f;
    // Rows are output channels and columns are R, G and B. The weights shift one place per row,
    // which keeps C on the diagonal.
    const float m[9] = {K * C / 400 * HR / 100 + diagonal,
                        K * D / 400 * HR / 100,
                        K * E / 400 * HR / 100,
                        O * E / 2000 * HG / 100,
                        O * C / 2000 * HG / 100 + diagonal,
                        O * D / 2000 * HG / 100,
                        D * V / 400 * HB / 100,
                        E * V / 400 * HB / 100,
                        V * C / 400 * HB / 100 + diagonal};
    float n[3];
    for (int row = 0; row < 3; ++row) {
        double v =
            (double(m[row * 3]) * R + double(m[row * 3 + 1]) * G) + double(m[row * 3 + 2]) * B;
        v = v * 0.9999990463256836 * 65535.98828125 * 0.0009765625;
        n[row] = float(tolvar::TruncClamped(v, 0, 65535));
    }

    // U is J in 256ths and sets both exponent and scale. J = 0 gives an exponent of 1 and a plain
    // division by 65535; J = 50 gives 12800, an exponent of about 0.58 and a scale 1.17 times
    // larger. The exponent would reach zero at J = 120, hence its floor of 0.01.
    const int32_t U = tolvar::TruncInt(double(J) * 256);
    const float P = float(U) / -30720.0f + 1;
    const float W = float(U + 76800) / (76800.0f * 65535.0f);
    const double p = P > 0.01f ? double(P) : double(0.01f);
    int64_t mc[3];
    for (int c = 0; c < 3; ++c) {
        mc[c] = tolvar::TruncInt(std::pow(double(n[c] * W), p) * 65535);
    }
    // Channels are pushed away from their mean in proportion to |U|. With U = 12800 and a mean of
    // 20000, a channel at 30000 moves to 35000.
    const int64_t A = (mc[0] + mc[1] + mc[2]) / 3;
    lumoColor out;
    for (int c = 0; c < 3; ++c) {
        // The product can pass 32 bits for strong settings.
        const int64_t o = mc[c] + (mc[c] - A) * std::abs(int64_t(U)) / 25600;
        out.c[c] = std::clamp(double(o) * (1.0 / 65536), 0.0, 1.0);
    }
    return out;
}

// The sum of absolute channel differences, so 0 is an exact match.
double zuzTolvar::getColorDistance(const lumoColorHandle& h, const lumoColor& image,
                                   const lumoColor& target) const {
    const lumoColor c = transformPixel(image, h);
    return (std::fabs(c.c[1] - target.c[1]) + std::fabs(c.c[0] - target.c[0])) +
           std::fabs(c.c[2] - target.c[2]);
}

// Moves one slider at a time and keeps a step only if it gains more than t. The distance passed in
// must belong to h, since the first comparisons rely on it. Returns the distance of the refined h.
double zuzTolvar::iterateSliderValues(const lumoColor& image, const lumoColor& target,
                                      double distance, lumoColorHandle& h) const {
    double t = 0.01, cur = distance;
    // Judges h after the caller has changed it, and the caller must undo the change on false. With
    // cur at 0.50 and t at 0.01, a distance of 0.495 is refused and 0.48 is accepted.
    auto accept = [&]() {
        const double d = getColorDistance(h, image, target);
        if (cur > t + d) {
            cur = d;
            return true;
        }
        return false;
    };
    for (int sweep = 0; sweep < 30; ++sweep) {
        int accepted = 0;
        const int32_t start = tolvar::TruncHue(h.hue);
        h.hue = WrapHue(start + 1);
        if (accept()) {
            ++accepted;
        } else {
            h.hue = WrapHue(start - 1);
            if (accept()) {
                ++accepted;
            } else {
                h.hue = float(start);
            }
        }
        // A step of `delta` that stays when it gains enough, else is undone.
        auto tryStep = [&](float& v, float delta) {
            v += delta;
            if (accept()) {
                ++accepted;
            } else {
                v -= delta;
            }
        };
        for (float lumoColorHandle::*slider : kSliders) {
            float& v = h.*slider;
            // The limit is checked before each step, so whole values stay within -100 to 100.
            if (v < 100) {
                tryStep(v, 1);
            }
            if (v > -100) {
                tryStep(v, -1);
            }
        }
        // A sweep without progress halves the required gain, letting later sweeps accept finer
        // improvements: 0.01, then 0.005, and so on.
        if (accepted == 0) {
            t /= 2;
        }
    }
    return cur;
}

// Only contrast, which is set to 0, and the seven searched sliders change in the caller's handle.
void zuzTolvar::slidersFromImageColor(lumoColorHandle& handle, const lumoColor& image,
                                      const lumoColor& target) const {
    handle.contrast = 0;
    lumoColorHandle zero = handle;
    zero.hue = zero.saturation = zero.brightness = zero.warmth = 0;
    zero.red = zero.green = zero.blue = 0;
    Candidate list[16];
    // Seeds the list with hues from -160 to 140 and all other searched sliders at zero, so every
    // entry has a real distance before worstOf compares them.
    for (int i = 0; i < 16; ++i) {
        list[i].handle = zero;
        list[i].handle.hue = float((i - 8) * 20);
        list[i].distance = getColorDistance(list[i].handle, image, target);
    }
    auto worstOf = [&]() {
        int worst = 0;
        for (int i = 1; i < 16; ++i) {
            if (list[i].distance > list[worst].distance) {
                worst = i;
            }
        }
        return worst;
    };
    int worst = worstOf();
    const float steps[5] = {-66, -33, 0, 33, 66};
    lumoColorHandle g = zero;
    // Eight hues and five values for each of six sliders make 125,000 runs of the model per call,
    // so an extra step value is costly.
    for (int hue = -160; hue <= 120; hue += 40) {
        g.hue = float(hue);
        for (float s : steps) {
            g.saturation = s;
            for (float b : steps) {
                g.brightness = b;
                for (float r : steps) {
                    g.red = r;
                    for (float gr : steps) {
                        g.green = gr;
                        for (float bl : steps) {
                            g.blue = bl;
                            for (float w : steps) {
                                g.warmth = w;
                                const double d = getColorDistance(g, image, target);
                                // The worst entry is replaced and then looked up again, so the
                                // list holds the best sixteen found so far. Ties do not displace
                                // an entry.
                                if (d < list[worst].distance) {
                                    list[worst] = {g, d};
                                    worst = worstOf();
                                }
                            }
                        }
                    }
                }
            }
        }
    }
    int best = 0;
    for (int i = 0; i < 16; ++i) {
        // All sixteen are refined before one is chosen, because the nearest grid point need not
        // end up nearest.
        list[i].distance = iterateSliderValues(image, target, list[i].distance, list[i].handle);
        if (list[i].distance < list[best].distance) {
            best = i;
        }
    }
    const lumoColorHandle& b = list[best].handle;
    handle.hue = b.hue;
    handle.saturation = b.saturation;
    handle.brightness = b.brightness;
    handle.warmth = b.warmth;
    handle.red = b.red;
    handle.green = b.green;
    handle.blue = b.blue;
}

// Returns 0 on every path, so the result does not tell a caller whether sliders were changed.
int32_t zuzTolvar::UpdateParameter(ZUZ_CALL_UPDATEPARAMETER* call) {
    static const char kPrefix[] = "UserColor[";
    if (call == nullptr || call->name == nullptr || call->value == nullptr ||
        std::strncmp(call->name, kPrefix, sizeof kPrefix - 1) != 0) {
        return 0;
    }
    // Read as atoi does, without its overflow.
    const long n = std::strtol(call->name + sizeof kPrefix - 1, nullptr, 10);
    // Only points the last pre-filter pass sampled have an image colour.
    if (n < 0 || size_t(n) >= handleColors.size()) {
        return 0;
    }
    // The number picks both the stored colour and the handle, so "UserColor[3]" updates
    // "Handle[3]".
    const std::string name = tolvar::IndexedName("Handle[%d]", int32_t(n));
    lumoVelmHandle handle{};
    // The whole handle is read first because the whole handle is written back; fields the search
    // leaves alone return unchanged.
    if (hostInterface().getVelmHandleParameter(name.c_str(), &handle) != 0) {
        return 0;
    }
    // The value must point to a lumoColor, as it is read as one without a check of its type.
    slidersFromImageColor(handle.handle, handleColors[n],
                          *reinterpret_cast<const lumoColor*>(call->value));
    hostInterface().setVelmHandleParameter(name.c_str(), &handle);
    return 0;
}
