/*
 * Compares the lane mix filter with a slow, exact version of its formulas in double precision, and
 * its GPU node with its CPU node. The five inputs have a fixed order: photo, lane 0, lane 1, the
 * image that gives the control points their colour coordinates, and the parameter image of the
 * points. One Settings map feeds both the filter and reference(), so a name left out must mean the
 * same default in both. The number of handles added to a filter has to equal the number of points
 * in the parameter image.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "filters/testing/Reference.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/sorrel/src/common/filtering/LaneMixKernel.h"
#include "plugin/sorrel/src/common/filtering/LscAndSinterMixCpFilter.h"
#include "plugin/sorrel/src/common/filtering/tests/ControlPointFixture.h"

namespace lumo {
namespace sorrel {
namespace lanemixtest {

using namespace lumo::filtering::kit;
using cptest::Point;
using lumo::filtering::Filter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using String = lumo::filtering::FilterData::String;

constexpr int kW = 37;
constexpr int kH = 23;

using Settings = std::map<std::string, double>;

// The fallback must equal the default of the filter, because mixFilter sets only the names present
// in the map.
double setting(const Settings& s, const char* name, double fallback) {
    const auto it = s.find(name);
    return it == s.end() ? fallback : it->second;
}

double clampTo(double v, double lo, double hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}

// Keeps std::pow away from bases of zero and below: those give 0, or 1 when the exponent is 0.
double powOrZero(double x, double y) {
    return x > 0.0 ? std::pow(x, y) : (y == 0.0 ? 1.0 : 0.0);
}

// The weights of the second and third rows sum to zero, so a grey of 0.4 becomes 0.4, 0.5, 0.5;
// the offset of 0.5 keeps both colour differences within 0 to 1.
void ycc(const double rgb[3], double out[3]) {
    out[0] = clampTo(0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2], 0, 1);
    out[1] = clampTo(-0.169 * rgb[0] - 0.331 * rgb[1] + 0.5 * rgb[2] + 0.5, 0, 1);
    out[2] = clampTo(0.5 * rgb[0] - 0.419 * rgb[1] - 0.081 * rgb[2] + 0.5, 0, 1);
}

void back(const double c[3], double rgb[3]) {
    // Takes the 0.5 offset off again; for a grey both differences are 0 and all three channels
    // equal the first value.
    const double u = c[1] - 0.5;
    const double v = c[2] - 0.5;
    rgb[0] = clampTo(c[0] - 0.000927 * u + 1.402 * v, 0, 1);
    rgb[1] = clampTo(c[0] - 0.344 * u - 0.714 * v, 0, 1);
    rgb[2] = clampTo(c[0] + 1.772 * u + 0.00099 * v, 0, 1);
}

// The mix of one pixel from its definition, in double precision with exact functions.
void reference(const Settings& set, const std::vector<Point>& points, const double in[3], double L0,
               double L1, const double den[3], double x, double y, double out[3]) {
    // Settings are percentages. a0 and a1 are the plain lane strengths, which the points scale,
    // while b0 and b1 carry the global factor and apply everywhere.
    const double T = setting(set, "totalStrength", 100) * 0.01;
    const double F = setting(set, "strengthFactor", 100) * 0.01;
    const double a0 = setting(set, "strength0", 0) * 0.01;
    const double a1 = setting(set, "strength1", 0) * 0.01;
    const double b0 = a0 * F;
    const double b1 = a1 * F;
    const double Br = setting(set, "brightness", 0) * 0.01;
    const double C = setting(set, "contrast", 0) * 0.01;
    const double S = setting(set, "saturation", 0) * 0.01;
    const int ch0 = int(setting(set, "selectedChannel0", 1));
    const int ch1 = int(setting(set, "selectedChannel1", 1));
    // A lane in mode 5 is kept out of the shadow and highlight protection further down.
    const bool fixed0 = int(setting(set, "sinterStrucLscMode0", 1)) == 5;
    const bool fixed1 = int(setting(set, "sinterStrucLscMode1", 1)) == 5;
    const double PS = setting(set, "protectShadows", 0) * 0.01;
    const double PH = setting(set, "protectHighlights", 0) * 0.01;
    const double BS = setting(set, "boostShadows", 0) * 0.01;
    const double BH = setting(set, "boostHighlights", 0) * 0.01;
    const double h = 0.5 * C;
    // The exponents of the contrast curve at full and at half contrast. Contrast 0 gives 1, the
    // identity; 100 gives 8 and about 1.92; -100 gives 1/3 and about 0.58.
    const double e1 = C > 0 ? std::exp2(3 * (0.25 * C + 0.75 * C * C)) : std::pow(3.0, C);
    const double e2 = C > 0 ? std::exp2(3 * (0.25 * h + 0.75 * h * h)) : std::pow(3.0, h);
    const double R = in[0], G = in[1], B = in[2];
    const double g = 0.299 * R + 0.587 * G + 0.114 * B;
    double d = 0, Ab = 0, As = 0, Af = 0;
    std::vector<const Point*> live;
    for (const Point& p : points) {
        if (cptest::active(p)) {
            live.push_back(&p);
        }
    }
    // Without an active point d, Ab, As and Af stay 0, and only the global settings act.
    if (!live.empty()) {
        double q[3];
        cptest::coordinates(den[0], den[1], den[2], q);
        // The tiny starting sums avoid a division by zero far from all points. There E tends to
        // 6.5e-7 / 1.3e-6 = 0.5 and the other averages tend to 0.
        double W = 1.3e-6, El = 6.5e-7, sb = 0, sc = 0, ss = 0, sf = 0;
        for (const Point* p : live) {
            const double w = cptest::weight(*p, x, y, q);
            W += w;
            El += w * p->level;
            sb += w * p->strength;
            sc += w * p->contrast;
            ss += w * p->saturation;
            sf += w * p->strengthFactor;
        }
        const double E = El / W;
        Ab = sb / W;
        As = ss / W;
        Af = sf / W;
        // An average contrast of 0 gives exponent 1, contrast 1 gives 4 and contrast -1 gives 1/4.
        const double pk = std::exp2(2 * sc / W);
        // Bends the grey value around the reference level E, with mirrored curves below and above
        // it. Exponent 1 returns g, so d becomes 0. With E = 0.5, g = 0.25 and exponent 2 the
        // result is 0.5 * 0.25 = 0.125, further from E. The middle case avoids dividing by 1 - E
        // when that is zero.
        const double Ep =
            E > g      ? E * std::pow(std::max(0.00002, g / E), pk)
            : E >= 1.0 ? E
                       : E + (1 - E) * (1 - std::pow(std::max(0.00002, 1 - (g - E) / (1 - E)), pk));
        d = Ep - g;
    }
    // The limits apply to the tone lanes only: strength -60 without points gives 0 here, while b1
    // stays -0.6 for the colour lanes.
    const double k0 = clampTo(a0 * Af + b0, 0, 1);
    const double k1 = clampTo(a1 * Af + b1, 0, 1);
    const double lo = 1.0 / 255, hi = 254.0 / 255;
    const double Lg = std::log(clampTo(g, lo, hi));
    // Gives the exponent that carries g to the target, on a base 4 log scale. With g = 0.5 and
    // target 0.25 the logs have ratio 2, the term is 0.5, and the later exp2(2 * 0.5) = 2 turns
    // 0.5 into 0.25. The limits keep both logs finite and Lg away from 0, and hold a term within
    // -1.5 to 1.5.
    const auto term = [&](double target) {
        return std::log(clampTo(std::log(clampTo(target, lo, hi)) / Lg, 0.125, 8)) / std::log(4.0);
    };
    // Only a lane on channel 1 changes the tone. With k0 = 0 the target is g itself and the term
    // is 0.
    const double ev0 = ch0 == 1 ? term((L0 - g) * k0 + g) : 0;
    const double ev1 = ch1 == 1 ? term((L1 - g) * k1 + g) : 0;
    // A positive U darkens, because it raises the exponent applied to a value below 1. Brightness
    // is therefore subtracted.
    double U = ev0 + ev1 + term(d + g) - Br - Ab;
    if (!(fixed0 && fixed1)) {
        // The share of a mode 5 lane is set aside, the rest is weakened, and the share is added
        // back whole. When both lanes are in mode 5 the block is skipped and nothing is weakened.
        const double kept = fixed0 ? ev0 : (fixed1 ? ev1 : 0);
        const double V = U - kept;
        const double qv = powOrZero(g, std::exp2(2 * V));
        // Darkening is held back where the result falls below 0.5, brightening where it rises
        // above. With full shadow protection and qv = 0.1 the weight is 0.8, so a fifth of V is
        // left.
        const double w =
            V > 0 ? std::max(0.0, 2 * (1 - qv) - 1) * PS : std::max(0.0, 2 * qv - 1) * PH;
        U = V * (1 - w) + kept;
    }
    const double f = powOrZero(clampTo(g - U / 255, 0, 1), std::exp2(2 * U));
    const bool top = f > 0.5;
    // Folds the upper half onto the lower, so that one power curve serves both; the upper half is
    // flipped back below. With exponent 2, 0.25 becomes 0.125 and 0.75 becomes 0.875. The floor
    // keeps the base above zero.
    const double oc = std::max(top ? 2 - 2 * f : 2 * f, 0.0001);
    double A = 0.5 * std::pow(oc, e1), Bc = 0.5 * std::pow(oc, e2);
    if (top) {
        A = 1 - A;
        Bc = 1 - Bc;
    }
    // Protection mixes in the half contrast curve. The weight is about a quarter of the setting at
    // middle grey and reaches the full setting at black or white.
    const double wp = top ? std::fabs(f - 0.333) / 0.667 * PH : std::fabs(f - 0.666) / 0.666 * PS;
    const double X = A * (1 - wp) + Bc * wp;
    // Scales colour differences by how much room the new grey leaves. Both parabolas stay at 0.025
    // or more for greys in 0 to 1, so the divisor cannot vanish. An unchanged grey gives 1; going
    // from 0 to 0.5 would give 11 and is held at 5.
    const double ratio =
        std::min((0.275 - (X - 0.5) * (X - 0.5)) / (0.275 - (g - 0.5) * (g - 0.5)), 5.0);
    double rgb[3];
    for (int c = 0; c < 3; ++c) {
        rgb[c] = clampTo(X + ratio * (in[c] - g), 0, 1);
    }
    bool chroma = false;
    const double lanes[2] = {L0, L1};
    const double bs[2] = {b0, b1};
    const int chs[2] = {ch0, ch1};
    for (int l = 0; l < 2; ++l) {
        // Channels 2 and 3 blend a lane into one colour difference. The second lane starts from
        // the result of the first, so the order of the loop matters when both are used.
        if (chs[l] == 2 || chs[l] == 3) {
            double c3[3];
            ycc(rgb, c3);
            const int k = chs[l] == 2 ? 1 : 2;
            c3[k] = c3[k] * (1 - bs[l]) + bs[l] * lanes[l];
            back(c3, rgb);
            chroma = true;
        }
    }
    // Rises from 0 and is set to 1 once n reaches a third, where the exponential is already below
    // 5e-5.
    const auto fade = [](double n) { return -30 * n > -10 ? 1 - std::exp(-30 * n) : 1.0; };
    // Near 1 close to pure black or pure white of the input and near 0 in between; it takes
    // saturation away below when a colour lane was used.
    const double att = 1 - fade(R * R + G * G + B * B) *
                               fade((1 - R) * (1 - R) + (1 - G) * (1 - G) + (1 - B) * (1 - B));
    const double mean = (rgb[0] + rgb[1] + rgb[2]) / 3;
    // Half the summed distance from the mean, which is 2/3 for pure red.
    const double cm =
        (std::fabs(rgb[0] - mean) + std::fabs(rgb[1] - mean) + std::fabs(rgb[2] - mean)) * 0.5;
    for (int l = 0; l < 2; ++l) {
        // At full strength the factor is lane / cm, which makes the spread of the pixel equal to
        // the lane value. A grey pixel has no spread to scale and is skipped, which also avoids
        // dividing by zero.
        if (chs[l] == 4 && cm > 0) {
            for (double& v : rgb) {
                v = mean + (v - mean) * ((1 - bs[l]) + bs[l] * lanes[l] / cm);
            }
        }
    }
    const double yq = (rgb[0] + rgb[1] + rgb[2]) / 3;
    // Saturation -100 gives 0, a grey; the lower limit stops colours from turning into their
    // opposites.
    const double ks = std::max(0.0, (1 + S) - (chroma ? att : 0) + As);
    for (int c = 0; c < 3; ++c) {
        double v = yq + (rgb[c] - yq) * ks;
        // A total strength of 0 restores the input, yet the boosts on the next line still apply.
        v = v * T + in[c] * (1 - T);
        // A full shadow boost lifts black to 0.25 and leaves white at 1; a full highlight boost
        // lowers white to 0.75 and leaves black at 0.
        out[c] = clampTo(v * (1 - 0.25 * BH - 0.25 * BS) + 0.25 * BS, 0, 1);
    }
}

struct Inputs {
    Flat<PfRGB16> photo = pattern<PfRGB16>(kW, kH);
    Flat<PfR16> lane0{kW, kH};
    Flat<PfR16> lane1{kW, kH};
    Flat<PfRGB16> ssb = pattern<PfRGB16>(kW, kH);
    Inputs() {
        for (int y = 0; y < kH; ++y) {
            for (int x = 0; x < kW; ++x) {
                // Lane 0 runs from 0.2 to 0.8 left to right and lane 1 from 0.9 to 0.2 top to
                // bottom, so swapping the two lanes changes the result.
                lane0.at(x, y, 0) = fromUnit<PfR16>(0.2 + 0.6 * x / (kW - 1.0));
                lane1.at(x, y, 0) = fromUnit<PfR16>(0.9 - 0.7 * y / (kH - 1.0));
            }
        }
        // A white pixel with a point of reference level 1 on it.
        for (int c = 0; c < 3; ++c) {
            photo.at(3, 4, c) = 65535;
            ssb.at(3, 4, c) = 65535;
        }
    }
};

std::vector<Point> mixPoints() {
    Point a = cptest::pointAt(5, 7, 0.2, kW, kH, 0.6, 0.5, 0.4);
    a.strength = 0.5;
    a.contrast = 1.0;
    a.saturation = -0.3;
    a.strengthFactor = 0.8;
    a.level = 0.4;
    Point white = cptest::pointAt(3, 4, 0.05, kW, kH, 1.0, 1.0, 1.0);
    white.level = 1.0;
    white.strength = 0.0;
    white.contrast = -1.0;
    Point off = cptest::pointAt(20, 12, 0.5, kW, kH, 0.5, 0.5, 0.5);
    // This point is switched off but has full strength, so it would show if it were counted. It
    // still takes a slot in the parameter image and a handle.
    off.activated = 0.0f;
    off.strength = 1.0;
    return {a, white, off};
}

std::vector<double> expected(const Inputs& in, const Settings& set,
                             const std::vector<Point>& points) {
    std::vector<double> out;
    for (int y = 0; y < kH; ++y) {
        for (int x = 0; x < kW; ++x) {
            double px[3], den[3], v[3];
            for (int c = 0; c < 3; ++c) {
                px[c] = unitOf<PfRGB16>(in.photo.at(x, y, c));
                den[c] = unitOf<PfRGB16>(in.ssb.at(x, y, c));
            }
            reference(set, points, px, unitOf<PfR16>(in.lane0.at(x, y, 0)),
                      unitOf<PfR16>(in.lane1.at(x, y, 0)), den, x, y, v);
            // Three values for each pixel, row by row, in the order of the samples they are
            // compared with.
            out.insert(out.end(), v, v + 3);
        }
    }
    return out;
}

SharedFilter mixFilter(const Vec2i& tile, const Settings& set, size_t handles) {
    const SharedFilter filter = withTileSize<LscAndSinterMixCpFilterCPU>(tile, false);
    auto locked = filter->writeLock();
    for (const auto& entry : set) {
        locked->setParameter(String(entry.first.c_str(), lumo::text::MrmCopy), float(entry.second));
    }
    // Only the number of handles matters here; the values of the points arrive through the fifth
    // input image.
    for (size_t i = 0; i < handles; ++i) {
        locked->addHandle();
    }
    return filter;
}

// One step of an 8-bit image.
constexpr double kLimit = 1.0 / 255.0;

TEST(LscAndSinterMixCpFilterCPU, FollowsTheFormulasWithinTheFastFunctionsError) {
    const Inputs in;
    // The cases cover neutral settings, a negative strength, each lane channel, mode 5 on one lane
    // and on both, no total strength, and tone settings at their extremes.
    const std::vector<Settings> settings = {
        {},
        {{"strength0", 100}, {"strength1", -60}},
        {{"strength0", 80}, {"selectedChannel0", 2}, {"strength1", 50}, {"selectedChannel1", 4}},
        {{"strength0", 70}, {"selectedChannel0", 3}, {"contrast", 60}, {"saturation", -40}},
        {{"strength0", 90},
         {"sinterStrucLscMode0", 5},
         {"protectShadows", 100},
         {"protectHighlights", 100},
         {"brightness", -50}},
        {{"strength1", 100},
         {"sinterStrucLscMode0", 5},
         {"sinterStrucLscMode1", 5},
         {"contrast", -100},
         {"protectShadows", 50}},
        {{"totalStrength", 0}, {"boostShadows", 100}, {"boostHighlights", 40}},
        {{"brightness", 100},
         {"contrast", 100},
         {"saturation", 100},
         {"strengthFactor", 30},
         {"strength0", -100}},
    };
    const std::vector<Point> points = mixPoints();
    double worst = 0.0;
    for (const Settings& set : settings) {
        for (bool withPoints : {false, true}) {
            SCOPED_TRACE(::testing::Message() << set.size() << " settings, points " << withPoints);
            const std::vector<Point> used = withPoints ? points : std::vector<Point>();
            const std::vector<double> want = expected(in, set, used);
            const std::vector<ImagePtr> sources = {
                toImage<PfRGB16>(in.photo, 13), toImage<PfR16>(in.lane0, 16),
                toImage<PfR16>(in.lane1, 11), toImage<PfRGB16>(in.ssb, 16),
                cptest::parameterImage(used)};
            // The fast functions' error: the table exponential alone is 8.5e-5 relative, and the
            // tone passes through it four times.
            expectResultMatches<PfRGB16>(
                [&](const Vec2i& tile) { return mixFilter(tile, set, used.size()); }, sources,
                Vec2i(kW, kH), want, {kLimit});
            // A second render at one tile size, made only to find the largest difference for the
            // printed line; the check above decides whether the test passes.
            const SharedFilter filter = mixFilter(Vec2i(16, 16), set, used.size());
            const Flat<PfRGB16> got = toFlat<PfRGB16>(
                lumo::filtering::computeImage(filter->readLock()->createResultImage(sources)));
            for (size_t i = 0; i < want.size(); ++i) {
                worst = std::max(worst, std::fabs(unitOf<PfRGB16>(got.samples[i]) - want[i]));
            }
        }
    }
    std::printf("lane mix: largest difference to the exact formulas %.3g (%.2f 16-bit steps)\n",
                worst, worst * 65535.0);
}

TEST(LscAndSinterMixCpFilterCPU, NeutralSettingsKeepEightBitImagesAndAlpha) {
    const Flat<PfRGBA8> photo = pattern<lumo::imaging::PfRGBA8>(kW, kH);
    const Inputs in;
    const SharedFilter filter = mixFilter(Vec2i(16, 16), {}, 0);
    const Flat<lumo::imaging::PfRGBA8> out = toFlat<lumo::imaging::PfRGBA8>(
        lumo::filtering::computeImage(filter->readLock()->createResultImage(
            {toImage<lumo::imaging::PfRGBA8>(photo, 16), toImage<PfR16>(in.lane0, 16),
             toImage<PfR16>(in.lane1, 16), toImage<PfRGB16>(in.ssb, 16),
             cptest::parameterImage({})})));
    // With neutral settings U is 0, the curves are the identity and the colour ratio is 1, so the
    // input comes back. The comparison is exact: the error of the fast functions must vanish in
    // the rounding to 8 bits, and alpha must pass through.
    EXPECT_EQ(out.samples, photo.samples);
}

TEST(LscAndSinterMixCpFilterCPU, KeepsItsHandleCountAndRefusesOtherFormats) {
    const SharedFilter filter = Filter::makeSharedFilter(new LscAndSinterMixCpFilterCPU(false));
    int64_t first = 0;
    {
        auto locked = filter->writeLock();
        first = locked->addHandle();
        locked->addHandle();
        // The filter keeps this parameter in step itself; the test never sets it.
        EXPECT_EQ(locked->parameterValues(String("handleCount"))[0], 2.0f);
        locked->removeHandle(first);
        EXPECT_EQ(locked->parameterValues(String("handleCount"))[0], 1.0f);
    }
    ::LogCapture log;
    const ImagePtr half = toImage<PfRGBA16F>(pattern<PfRGBA16F>(5, 5), 4);
    // Half float inputs must give a null result and a log message rather than an exception.
    EXPECT_FALSE(filter->readLock()->createResultImage(
        {half, half, half, half, cptest::parameterImage({})}));
    EXPECT_TRUE(log.contains("Lane mix"));
}

TEST(LscAndSinterMixCpFilter, BothSidesDeclareOneTableAndFollowTheHandles) {
    const SharedFilter cpu = Filter::makeSharedFilter(new LscAndSinterMixCpFilterCPU(false));
    const SharedFilter gpu = Filter::makeSharedFilter(new LscAndSinterMixCpFilterGPU(false));
    {
        auto a = cpu->readLock();
        auto b = gpu->readLock();
        ASSERT_EQ(a->parameterCount(), 22);
        ASSERT_EQ(b->parameterCount(), 22);
        for (int32_t i = 0; i < 22; ++i) {
            // Names must agree position by position, not just as a set.
            EXPECT_TRUE(a->parameterInfo(i)->name == b->parameterInfo(i)->name) << i;
        }
        EXPECT_EQ(a->handleParameterCount(), 1);
        EXPECT_EQ(b->handleParameterCount(), 1);
    }
    // Taken after the scope above has released the read lock on the same filter.
    auto locked = gpu->writeLock();
    std::vector<int64_t> ids;
    for (int i = 0; i < 3; ++i) {
        ids.push_back(locked->addHandle());
    }
    locked->removeHandle(ids[0]);
    EXPECT_EQ(locked->parameterValues(String("handleCount"))[0], 2.0f);
    const SharedFilter front = Filter::makeSharedFilter(new LscAndSinterMixCpFilter(false));
    EXPECT_EQ(front->readLock()->parameterCount(), 22);
    EXPECT_EQ(front->readLock()->maxHandleCount(), 64u);
}

// The GLSL program gives the CPU kernel's result on Mesa's software renderer.
class LaneMixGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

// Renders one node type with the given settings and reads it back as 32-bit float, so both nodes
// go through the same steps and are compared on one scale.
template <class Node>
Flat<PfRGBA32F> renderMix(const Settings& set, const std::vector<ImagePtr>& sources,
                          size_t handles) {
    const SharedFilter node = Filter::makeSharedFilter(new Node(false));
    {
        auto locked = node->writeLock();
        for (const auto& entry : set) {
            locked->setParameter(String(entry.first.c_str(), lumo::text::MrmCopy),
                                 float(entry.second));
        }
        for (size_t i = 0; i < handles; ++i) {
            locked->addHandle();
        }
    }
    return toFlat<PfRGBA32F>(
        lumo::filtering::computeImage(node->readLock()->createResultImage(sources)));
}

TEST_F(LaneMixGPUTest, MatchesTheCPU) {
    lumo::testkit::usePool(2);
    const Inputs in;
    const std::vector<Settings> settings = {
        {},
        {{"strength0", 100}, {"strength1", -60}, {"strengthFactor", 40}},
        {{"strength0", 80}, {"selectedChannel0", 2}, {"strength1", 50}, {"selectedChannel1", 4}},
        {{"strength0", 70}, {"selectedChannel0", 3}, {"contrast", 60}, {"saturation", -40}},
        {{"strength0", 90},
         {"sinterStrucLscMode0", 5},
         {"protectShadows", 100},
         {"protectHighlights", 100},
         {"brightness", -50}},
        {{"contrast", -100}, {"totalStrength", 50}, {"boostShadows", 100}, {"boostHighlights", 40}},
    };
    const std::vector<Point> points = mixPoints();
    double worstOverall = 0.0;
    for (const Settings& set : settings) {
        for (bool withPoints : {false, true}) {
            SCOPED_TRACE(::testing::Message() << set.size() << " settings, points " << withPoints);
            const std::vector<Point> used = withPoints ? points : std::vector<Point>();
            const std::vector<ImagePtr> sources = {
                toImage<PfRGB16>(in.photo, 13), toImage<PfR16>(in.lane0, 16),
                toImage<PfR16>(in.lane1, 11), toImage<PfRGB16>(in.ssb, 16),
                cptest::parameterImage(used)};
            const Flat<PfRGBA32F> cpu =
                renderMix<LscAndSinterMixCpFilterCPU>(set, sources, used.size());
            Flat<PfRGBA32F> gpu(0, 0);
            // The lambda fills `gpu` by reference, so the comparison below relies on onWorker
            // returning only when the render is done.
            onWorker(
                [&] { gpu = renderMix<LscAndSinterMixCpFilterGPU>(set, sources, used.size()); });
            // Ends the test on a size mismatch, as the loop below indexes both lists by the length
            // of the first.
            ASSERT_EQ(cpu.samples.size(), gpu.samples.size());
            double worst = 0.0;
            for (size_t i = 0; i < cpu.samples.size(); ++i) {
                worst = std::max(worst, double(std::fabs(cpu.samples[i] - gpu.samples[i])));
            }
            // About half a step of an 8-bit image, which is 0.00196.
            EXPECT_LE(worst, 2e-3);
            worstOverall = std::max(worstOverall, worst);
        }
    }
    std::printf("lane mix: largest CPU/GPU difference %.6f\n", worstOverall);
}

}  // namespace lanemixtest
}  // namespace sorrel
}  // namespace lumo
