/*
 * Compares blendColors() with a plain double-precision model of its modes 0 to 17. reference()
 * works out modes 5, 14, 16 and 17 itself, because opacity enters their formulas in a special way;
 * the others go through channel() and are then mixed with the base by opacity. The first two tests
 * sweep the modes over all pairs from colours(), and the rest pin down limits, break points and
 * unknown mode numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/libs/stdlib/tests/util/Reports.h"
#include "filtering/BlendColors.h"

using lumo::filtering::blendColors;
using lumo::math::Vec3f;

namespace {

struct Rgb {
    double c[3];
};

double luma(const Rgb& v) {
    return 0.299 * v.c[0] + 0.587 * v.c[1] + 0.114 * v.c[2];
}

// The base picks the half. Both halves give l at b = 0.5, so there is no jump.
double overlay(double b, double l) {
    return b < 0.5 ? 2 * b * l : 1 - 2 * (1 - b) * (1 - l);
}

// Mixes the product and the screen of both values, weighted by the base: b = 0.5 and l = 1 give
// 0.25 + 0.5 = 0.75.
double softlight(double b, double l) {
    return (1 - b) * b * l + b * (1 - (1 - b) * (1 - l));
}

double dodge(double b, double l) {
    // The test for 1 keeps the division from running with a zero divisor; a full layer therefore
    // gives 1 even over a black base.
    return l == 1 ? 1 : std::min(b / (1 - l), 1.0);
}

// Opacity scales the layer's fourth power inside the sum, so callers must not mix with the base
// again. At a = 0 the base comes back.
double exposure(double b, double l, double a) {
    return std::pow(std::min(std::pow(b, 4) + 2 * a * std::pow(l, 4), 1.0), 0.25);
}

// The blended value of one channel before the opacity mix.
double channel(int mode, double b, double l) {
    // Widened from float because the layer values have been through float as well; a layer at
    // exactly this value must take the power branch.
    const double middle = static_cast<double>(0.49803922f);
    switch (mode) {
        case 1:
            return b * l;
        case 2:
            return overlay(b, l);
        case 3:
            return 1 - (1 - b) * (1 - l);
        case 4:
            return softlight(b, l);
        case 6:
            // The linear part reaches b at 127/255, where the power part starts with exponent 1.
            // At l = 1 the exponent is exp2(-2) = 0.25.
            return l < middle ? l * b * 255 / 127
                              : std::pow(b, std::exp2((l - middle) * -2 * 255 / 128));
        case 7:
            return overlay(overlay(b, l), l);
        case 8:
            return 1 - (1 - b) * std::pow(1 - l, 2);
        case 9:
            return 1 - (1 - b) * std::pow(1 - l, 4);
        case 10:
            return softlight(softlight(b, l), l);
        case 11:
            return dodge(b, l);
        case 12:
            return std::max(b, l);
        case 13:
            return std::min(b, l);
        case 15:
            // Overlay with the roles swapped: here the layer picks the half.
            return l < 0.5 ? 2 * l * b : 1 - 2 * (1 - l) * (1 - b);
        default:
            // Mode 0 ends here, the layer replacing the base.
            return l;
    }
}

Rgb reference(const Rgb& B, const Rgb& L, int mode, double a) {
    Rgb O;
    if (mode == 5) {
        const double y = luma(B);
        const double ym = (1 - a) * y + a * luma(L);
        // For a luma between 0 and 1 the divisor stays at 0.025 or more, since (y - 0.5) squared
        // is at most 0.25. Equal lumas give k = 1, and the cap matters when a very dark or very
        // bright base moves towards the middle.
        const double k =
            std::min((0.275 - (ym - 0.5) * (ym - 0.5)) / (0.275 - (y - 0.5) * (y - 0.5)), 5.0);
        for (int i = 0; i < 3; ++i) {
            O.c[i] = std::clamp((B.c[i] - y) * k + ym, 0.0, 1.0);
        }
        return O;
    }
    for (int i = 0; i < 3; ++i) {
        const double b = B.c[i];
        const double l = L.c[i];
        if (mode == 14) {
            // Opacity sits in the exponent, so no mix follows: a = 0.25 gives the exponent 2, the
            // same result as mode 8 at full opacity.
            O.c[i] = 1 - (1 - b) * std::pow(1 - l, 8 * a);
        } else if (mode == 16) {
            O.c[i] = exposure(b, l, a);
        } else if (mode == 17) {
            // The base's luma weighs exposure against dodge. Only the dodge part is mixed by
            // opacity, as exposure() has it built in.
            const double y = luma(B);
            O.c[i] = y * exposure(b, l, a) + (1 - y) * (dodge(b, l) * a + b * (1 - a));
        } else {
            O.c[i] = channel(mode, b, l) * a + b * (1 - a);
        }
    }
    return O;
}

Vec3f toVec(const Rgb& v) {
    return Vec3f(float(v.c[0]), float(v.c[1]), float(v.c[2]));
}

Rgb fromVec(const Vec3f& v) {
    return Rgb{{v[0], v[1], v[2]}};
}

// Colours whose channels run over the edges, the middles and the relighten threshold.
std::vector<Rgb> colours() {
    const double values[] = {0.0, 1.0, 0.5, 127.0 / 255.0, 0.25, 0.75, 0.02, 0.98, 0.999};
    const int n = sizeof(values) / sizeof(values[0]);
    std::vector<Rgb> out;
    for (int i = 0; i < n; ++i) {
        // The offsets put different values in the three channels: i = 0 gives (0, 0.5, 0.75). The
        // grey that follows covers equal channels. Nine values make 18 colours, or 324 pairs of
        // base and layer.
        out.push_back(Rgb{{values[i], values[(i + 2) % n], values[(i + 5) % n]}});
        out.push_back(Rgb{{values[i], values[i], values[i]}});
    }
    return out;
}

// The fast power of relighten and screenPow is good to about 1e-4 + 3.3e-4 times its exponent
// (at most 1 for relighten, 8 for screenPow).
double tolerance(int mode) {
    return mode == 6 ? 5e-4 : mode == 14 ? 3e-3 : 2e-6;
}

}  // namespace

TEST(BlendColors, EveryModeMatchesTheDoubleReference) {
    const std::vector<Rgb> inputs = colours();
    for (int mode = 0; mode <= 17; ++mode) {
        for (double a : {0.0, 0.3, 0.5, 1.0}) {
            for (const Rgb& base : inputs) {
                for (const Rgb& layer : inputs) {
                    const Vec3f got = blendColors(toVec(base), toVec(layer), mode, float(a));
                    // The colours take the same trip through float as the tested call's input, so
                    // that rounding is not counted against the 2e-6 tolerance.
                    const Rgb want =
                        reference(fromVec(toVec(base)), fromVec(toVec(layer)), mode, a);
                    for (int i = 0; i < 3; ++i) {
                        ASSERT_NEAR(got[i], want.c[i], tolerance(mode))
                            << "mode " << mode << " opacity " << a << " channel " << i << " base "
                            << base.c[i] << " layer " << layer.c[i];
                    }
                }
            }
        }
    }
}

// Covers the modes that have no separate mix too: in 14, 16 and 17 a zero opacity has to cancel
// the layer inside the formula.
TEST(BlendColors, ZeroOpacityKeepsTheBase) {
    const std::vector<Rgb> inputs = colours();
    for (int mode = 0; mode <= 17; ++mode) {
        if (mode == 5) {
            continue;  // moves the luma by nothing but still rescales the chroma by k = 1
        }
        for (const Rgb& base : inputs) {
            for (const Rgb& layer : inputs) {
                const Vec3f b = toVec(base);
                const Vec3f got = blendColors(b, toVec(layer), mode, 0.0f);
                for (int i = 0; i < 3; ++i) {
                    // screenPow's fast power gives 1.0000846 for an exponent of 0.
                    ASSERT_NEAR(got[i], b[i], mode == 14 ? 1e-4 : 1e-6) << "mode " << mode;
                }
            }
        }
    }
}

TEST(BlendColors, LuminanceKeepsTheBaseAtEqualLumaAndLimitsTheChromaGain) {
    const Vec3f base(0.2f, 0.6f, 0.4f);
    const float y = 0.299f * 0.2f + 0.587f * 0.6f + 0.114f * 0.4f;
    const Vec3f grey(y, y, y);
    // The grey has the base's own luma, so the target luma equals y and the gain is 1.
    const Vec3f same = blendColors(base, grey, 5, 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(same[i], base[i], 1e-6);
    }
    // Near black the room ratio would be about 7; it is held at 5.
    const Vec3f dark(0.05f, 0.0f, 0.0f);
    const Vec3f lifted = blendColors(dark, Vec3f(0.5f, 0.5f, 0.5f), 5, 1.0f);
    const float yd = 0.299f * 0.05f;
    // yd is 0.01495, so red becomes 0.03505 * 5 + 0.5 = 0.67525 and green -0.01495 * 5 + 0.5 =
    // 0.42525. Neither reaches the clamp, which would hide a wrong gain.
    EXPECT_NEAR(lifted[0], (0.05f - yd) * 5.0f + 0.5f, 1e-5);
    EXPECT_NEAR(lifted[1], (0.0f - yd) * 5.0f + 0.5f, 1e-5);
}

TEST(BlendColors, DodgeAndRelightenAtTheirBreakPoints) {
    // One case per channel: a full layer over black, 0.5 / 0.0001 and 0.9 / 0.5. The last two
    // exceed 1 and are cut to it, which allows exact comparison.
    const Vec3f dodged = blendColors(Vec3f(0.0f, 0.5f, 0.9f), Vec3f(1.0f, 0.9999f, 0.5f), 11, 1.0f);
    EXPECT_EQ(dodged[0], 1.0f);
    EXPECT_EQ(dodged[1], 1.0f);
    EXPECT_EQ(dodged[2], 1.0f);
    // At 127/255 the power branch runs with an exponent of 1: the base stays.
    const Vec3f base(0.1f, 0.5f, 0.8f);
    const Vec3f same = blendColors(base, Vec3f(0.49803922f, 0.49803922f, 0.49803922f), 6, 1.0f);
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(same[i], base[i], 5e-4);
    }
    // A white layer raises the base to the power of a quarter.
    const Vec3f bright = blendColors(base, Vec3f(1.0f, 1.0f, 1.0f), 6, 1.0f);
    EXPECT_NEAR(bright[0], std::pow(0.1, 0.25), 5e-4);
}

// An unknown mode must log one report and give exactly the result of mode 0. The capture is made
// anew for each mode, so that each count stands alone.
TEST(BlendColors, UnknownModesAreReportedAndBlendAsNormal) {
    const Vec3f base(0.2f, 0.4f, 0.6f);
    const Vec3f layer(0.9f, 0.1f, 0.5f);
    const Vec3f normal = blendColors(base, layer, 0, 0.7f);
    for (int mode : {18, -1, 1000}) {
        LogCapture capture;
        const Vec3f got = blendColors(base, layer, mode, 0.7f);
        EXPECT_EQ(countReports(capture, "mode <= 17"), 1) << mode;
        EXPECT_TRUE(got == normal) << mode;
    }
}
