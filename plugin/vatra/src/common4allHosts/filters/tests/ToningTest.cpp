/*
 * Compares the toning filters with a reference in double precision and checks how their tables are
 * reused and when the combined filter passes its source through. In the reference, a pixel's
 * luminance picks one of 4096 table entries, whose hue and saturation give a tint at that
 * luminance; the more colourful the pixel, the more a second branch close to its own colour
 * replaces the tint. The same gradients drive the CPU and the shader tests, through setTone for
 * the filter and expected for the reference, so both must receive the same Tone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "common/libs/stdlib/math/FastExp2.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "plugin/vatra/src/common4allHosts/filters/GrainBlurAndMixAndToningFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/ToningFilter.h"
#include "plugin/vatra/src/common4allHosts/filters/ToningTables.h"

namespace lumo {
namespace vatra {
namespace toningtest {

using namespace lumo::filtering::kit;
using lumo::filtering::CombinedFilter;
using lumo::filtering::Filter;
using lumo::filtering::FilterData;
using lumo::filtering::GPUAutoSwitchFilter;
using lumo::filtering::ImagePtr;
using lumo::filtering::SharedFilter;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using String = FilterData::String;

// The two ends of a gradient: hues in degrees, strengths in percent, and a balance from -100 to
// 100 that shifts the transition between them.
struct Tone {
    double hueLow, hueHigh, balance, low, high;
};

// Gives the fully saturated colour of a hue by its 60 degree sector d and the fraction f within
// it. Hue 210 gives s = 3.5, d = 3, f = 0.5 and the colour (0, 0.5, 1).
void hueColour(double h, double rgb[3]) {
    const double hp = std::max(0.0, h);
    // From 359 up, s stays at 359 / 60, so d is at most 5; a hue of 360 would otherwise index past
    // the six rows of t.
    const double s = hp < 359 ? hp / 60 : 5.983333;
    const int d = int(std::floor(s));
    const double f = s - d;
    const double t[6][3] = {{1, f, 0},     {1 - f, 1, 0}, {0, 1, f},
                            {0, 1 - f, 1}, {f, 0, 1},     {1, 0, 1 - f}};
    std::copy(t[d], t[d] + 3, rgb);
}

// Entry k of the saturation and hue tables, in double.
void tableEntry(const Tone& t, int k, double& sat, double& hue) {
    double lo[3], hi[3], c[3];
    hueColour(t.hueLow, lo);
    hueColour(t.hueHigh, hi);
    const double x = k / 4095.0;
    // The balance bends the mix of the two colours: at x = 0.25, a balance of 0 gives e = 0.25,
    // 100 gives the square root 0.5, and -100 gives the square 0.0625.
    const double e = std::pow(x, std::pow(2.0, -t.balance / 100));
    for (int i = 0; i < 3; ++i) {
        c[i] = lo[i] + (hi[i] - lo[i]) * e;
    }
    const double mx = std::max({c[0], c[1], c[2]}), mn = std::min({c[0], c[1], c[2]});
    // Stays 0 for a grey mix, which has no hue. Opposite hues such as 0 and 180 meet in grey at e
    // = 0.5, where the saturation is 0 as well.
    hue = 0;
    if (mx != mn) {
        // On a tie the later branch wins. For magenta (1, 0, 1) this one gives -60, but the blue
        // branch replaces it with 240 + 60 = 300, before the wrap for negative hues.
        if (c[0] >= c[1] && c[0] >= c[2]) {
            hue = (c[1] - c[2]) * 60 / (mx - mn);
        }
        if (c[1] >= c[0] && c[1] >= c[2]) {
            hue = (c[2] - c[0]) * 60 / (mx - mn) + 120;
        }
        if (c[2] >= c[0] && c[2] >= c[1]) {
            hue = (c[0] - c[1]) * 60 / (mx - mn) + 240;
        }
        // The wrap adds 359, so a hue of -1 becomes 358, the value the table test below expects.
        if (hue < 0) {
            hue += 359;
        }
    }
    hue = std::clamp(hue, 0.0, 359.0);
    const double A = t.low / 100, C = t.high / 100, b = t.balance / 100;
    // The strength runs in two straight pieces that meet at mid for x = 0.5. Strengths 60 and 80
    // with balance 0 give mid = 0.7 and 0.65 at x = 0.25; a balance of 100 puts mid at the high
    // strength, so the upper half is flat.
    const double mid = ((1 + b) * C + (1 - b) * A) * 0.5;
    const double ramp = x < 0.5 ? 2 * x * (mid - A) + A : (2 * x - 1) * (C - mid) + mid;
    sat = std::clamp((mx != 0 ? 1 - mn / mx : 0) * ramp, 0.0, 1.0);
}

void toned(const Tone& t, const double rgb[3], double out[3]) {
    const double L = 0.299 * rgb[0] + 0.587 * rgb[1] + 0.114 * rgb[2];
    // Rounds to the nearest entry, so L = 0.5 takes entry 2048; the clamp keeps values outside 0
    // to 1 on the end entries.
    const int k = std::clamp(int(std::floor(L * 4095 + 0.5)), 0, 4095);
    double sat, hue;
    tableEntry(t, k, sat, hue);
    // The larger strength scales the saturation again, on top of the ramp in the table. With both
    // strengths 0, s is 0 and the tint is plain grey at L.
    const double s = sat * std::max(t.low, t.high) / 100;
    const double C = std::floor(hue / 60), f = (hue - 60 * C) / 60;
    const double p = L * (1 - s), q = L * (1 - s * f), u = L * (1 - (1 - f) * s);
    const double T[6][3] = {{L, u, p}, {q, L, p}, {p, L, u}, {p, q, L}, {u, p, L}, {L, p, q}};
    const double* Tc = T[std::min(int(C), 5)];
    // The share of the colour branch grows with the largest distance of a channel from L: 0 for
    // grey, 0.4 at a distance of 0.02, and 1 from 0.125 on.
    const double K = std::min(std::sqrt(8 * std::max({std::fabs(rgb[0] - L), std::fabs(rgb[1] - L),
                                                      std::fabs(rgb[2] - L)})),
                              1.0);
    for (int c = 0; c < 3; ++c) {
        double X;
        // The last branch divides by the logarithm of L, which reaches zero at L = 1 and has no
        // finite value at L = 0, so both ends are handled apart.
        if (L > 0.999) {
            X = rgb[c];
        } else if (L < 0.001) {
            X = L;
        } else {
            const double ln = [](double v) {
                return lumo::math::fastLog2(float(v)) * 0.6931472;
            }(L);
            const double lc = lumo::math::fastLog2(float(std::max(rgb[c], 0.001))) * 0.6931472;
            // The logarithm of L cancels, so e is close to log2 of the channel and P close to the
            // channel itself: 0.5 gives about -1 and then about 0.5. The fast functions are used
            // even in this double reference, so their approximation is part of the expected value.
            const float e = float(lumo::math::fastLog2(float(L)) * lc / ln);
            const double P = e < -127 ? 0.0 : lumo::math::fastExp2(e);
            X = std::clamp(0.3 * P + 0.7 * rgb[c], 0.0, 1.0);
        }
        out[c] = Tc[c] * (1 - K) + X * K;
    }
}

// Near-grey pixels with some colour, as the chain's result is before toning.
Flat<PfRGBA32F> greyish(int w, int h) {
    Flat<PfRGBA32F> f = randomFlat<PfRGBA32F>(w, h, 3);
    std::mt19937 rng(9);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float g = unit(rng);
            for (int k = 0; k < 3; ++k) {
                // One pixel in three gets a separate rise of up to 0.2 per channel, enough to
                // reach the full colour branch; the others stay exactly grey and test the tint
                // alone.
                f.at(x, y, k) = (x + y) % 3 == 0 ? std::min(1.0f, g + 0.2f * unit(rng)) : g;
            }
            // Differs from the alpha of 1.0 in expected, so a filter that copied the input alpha
            // would fail.
            f.at(x, y, 3) = 0.5f;
        }
    }
    return f;
}

std::vector<double> expected(const Flat<PfRGBA32F>& in, const Tone& t) {
    std::vector<double> out;
    for (int y = 0; y < in.height; ++y) {
        for (int x = 0; x < in.width; ++x) {
            const double rgb[3] = {in.at(x, y, 0), in.at(x, y, 1), in.at(x, y, 2)};
            double o[3];
            toned(t, rgb, o);
            out.insert(out.end(), {o[0], o[1], o[2], 1.0});
        }
    }
    return out;
}

void setTone(Filter& f, const Tone& t) {
    f.setParameter(String("toneHueLow"), float(t.hueLow));
    f.setParameter(String("toneHueHigh"), float(t.hueHigh));
    f.setParameter(String("toneHueBalance"), float(t.balance));
    f.setParameter(String("toneStrengthLow"), float(t.low));
    f.setParameter(String("toneStrengthHigh"), float(t.high));
}

// No strength at all, a plain gradient, both extremes of the balance with hues at 359 and at the
// opposite pair 0 and 180, and a strength that falls towards the highlights.
const Tone kTones[] = {{30, 50, 0, 0, 0},
                       {20, 210, 0, 60, 80},
                       {359, 120, 100, 100, 40},
                       {0, 180, -100, 30, 100},
                       {200, 40, 35, 90, 10}};

// A grey pixel's luminance, summed in single precision, can miss its channels by a rounding
// step; the colourfulness sqrt(8 |c - L|) turns that into a colour-branch share of up to 7e-4.
constexpr double kLimit = 1e-3;

TEST(ToningFilterCPU, MatchesTheReferenceForEveryGradient) {
    const Flat<PfRGBA32F> in = greyish(37, 23);
    for (const Tone& t : kTones) {
        SCOPED_TRACE(::testing::Message() << t.hueLow << " " << t.hueHigh << " " << t.balance);
        expectResultMatches<PfRGBA32F>(
            [&](const Vec2i& tile) {
                const SharedFilter f = withTileSize<ToningFilterCPU>(tile, false);
                setTone(*f->writeLock(), t);
                return f;
            },
            {toImage(in, 16)}, Vec2i(37, 23), expected(in, t), {kLimit});
    }
}

TEST(ToningTables, AreBuiltOncePerSetOfValuesAndFollowTheSwitch) {
    FilterData data;
    declareToningParameters(data);
    std::unique_ptr<lumo::filtering::FilterPreprocessData> first(
        ToningTables::update(data, nullptr));
    // With unchanged values update hands back the object passed in. It still belongs to first, so
    // the result must not go into a second unique_ptr.
    EXPECT_EQ(ToningTables::update(data, first.get()), first.get());
    const auto set = [&](const char* name, float v) {
        const_cast<FilterData::ParameterInfo*>(data.parameterInfo(String(name)))->values[0] = v;
    };
    set("toneStrengthHigh", 100.0f);
    std::unique_ptr<lumo::filtering::FilterPreprocessData> second(
        ToningTables::update(data, first.get()));
    EXPECT_NE(second.get(), first.get());
    // Switched off, the defaults act: the same values as the first tables.
    set("ToneFilterEnabled", 0.0f);
    // toneStrengthHigh is still 100 here, so getting the first tables back shows that the switch
    // overrides the stored values. The pointer stays raw because first owns the object.
    const auto* off = dynamic_cast<ToningTables*>(ToningTables::update(data, first.get()));
    EXPECT_EQ(off, first.get());
    // Hue 359 lies in the last sector: (1, 0, 0.016667), whose hue wraps to 358.
    const ToningTables red({359.0f, 359.0f, 0.0f, 0.0f, 100.0f});
    // Both hues are 359, so every entry mixes to the same colour and any index would do: -0.016667
    // * 60 = -1, and adding 359 gives 358.
    EXPECT_NEAR(red.hue[2000], 358.0, 1e-3);
}

TEST(GrainBlurAndMixAndToningFilter, PassesThroughOnlyWhileNeutral) {
    const SharedFilter f = Filter::makeSharedFilter(new GrainBlurAndMixAndToningFilter(false));
    const auto passes = [&] {
        // Index 0 means that the result can be taken from the first source as it is.
        return static_cast<const CombinedFilter&>(*f->readLock()).referenceSourceIndex() == 0;
    };
    EXPECT_TRUE(passes());
    f->writeLock()->setParameter(String("grainSliderStrength"), 499.0f);
    EXPECT_FALSE(passes());
    // Grain goes back to 500, where it has no effect, so that the next check depends on the tone
    // strength alone.
    f->writeLock()->setParameter(String("grainSliderStrength"), 500.0f);
    f->writeLock()->setParameter(String("toneStrengthHigh"), 5.0f);
    EXPECT_FALSE(passes());
    f->writeLock()->setParameter(String("toneStrengthHigh"), 0.0f);
    EXPECT_TRUE(passes());
    EXPECT_EQ(f->readLock()->parameterCount(), 12u);
}

class ToningGPUTest : public lumo::filtering::gpufixture::GPUFilterTest {};

TEST_F(ToningGPUTest, TheShaderMatchesTheReference) {
    lumo::testkit::usePool(2);
    const Flat<PfRGBA32F> in = greyish(37, 23);
    double worstOverall = 0.0;
    for (const Tone& t : kTones) {
        const SharedFilter f = Filter::makeSharedFilter(new ToningFilterAutoSwitch(false));
        static_cast<GPUAutoSwitchFilter&>(*f->writeLock()).switchImplementation(true);
        setTone(*f->writeLock(), t);
        const ImagePtr result = f->readLock()->createResultImage({toImage(in, 16)});
        Flat<PfRGBA16F> got(1, 1);
        onWorker([&] { got = toFlat<PfRGBA16F>(lumo::filtering::computeImage(result)); });
        const std::vector<double> want = expected(in, t);
        double worst = 0.0;
        for (size_t i = 0; i < want.size(); ++i) {
            worst = std::max(worst, std::fabs(unitOf<PfRGBA16F>(got.samples[i]) - want[i]));
        }
        // A failing gradient does not end the loop, so the figure printed at the end covers all of
        // them, including when the test passes.
        EXPECT_LE(worst, 2e-3) << t.hueLow << " " << t.hueHigh;
        worstOverall = std::max(worstOverall, worst);
    }
    std::printf("toning: largest GPU difference %.6f\n", worstOverall);
}

}  // namespace toningtest
}  // namespace vatra
}  // namespace lumo
