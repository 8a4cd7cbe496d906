/*
 * Tests the pseudo degamma filter, which maps samples through a curve that is a straight line
 * below a threshold and a power above it, and gives 16-bit words in 32-bit channels. The tests
 * send small flat images through degamma, once on the plain path and once on the SIMD path, and
 * compare the words with fixed values or with a reference in double. That reference chains
 * log2Ref, exp2Ref, curveRef and wordRef, using the curve's own polynomials so that only rounding
 * separates the two. SIMD level, tile size and thread pool are shared by the whole process, so
 * what one test changes can reach the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/libs/stdlib/math/IntrinsicsSupport.h"
#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/PolyPow2.h"
#include "filters/PseudoDegammaFilter.h"
#include "filters/PseudoGamma.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageData.h"
#include "imaging/ImageSource.h"

namespace lumo {
namespace filtering {
namespace degammatest {

using namespace scalingtest;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfR16;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA32;
using lumo::imaging::PfRGBA8;
using String = FilterData::String;

// Runs the filter with "gamma" g on the plain (simd false) or the SSE2 path.
template <RawPixelFormat PF>
Flat<PfRGBA32> degamma(const Flat<PF>& input, float g, bool simd, int tile = 16) {
    // The level is global, so it has to stay in force until toFlat has read the pixels, and is put
    // back only after that.
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(simd ? -1 : 0);
    const SharedFilter filter = PseudoDegammaFilter::create(false);
    filter->writeLock()->setParameter(String("gamma"), g);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, tile)});
    EXPECT_EQ(result->pixelFormat(), PfRGBA32);
    EXPECT_EQ(result->size(), Vec2i(input.width, input.height));
    Flat<PfRGBA32> out = toFlat<PfRGBA32>(result);
    lumo::math::IntrinsicsSupport::getInstance()->setSimdLevel(-1);
    return out;
}

// The curve's polynomials in double: the reference of the single-precision kernel. The
// exponent saturates at 2^128.
double log2Ref(double x) {
    const float xf = float(x);
    uint32_t b;
    std::memcpy(&b, &xf, sizeof b);
    const double e = double(int((b >> 23) & 255u) - 127);
    // Putting the exponent of 1.0 over the mantissa bits gives m from 1 up to but not including 2.
    // The sign bit is dropped as well, so a negative x would read as its size.
    const uint32_t mb = (b & 0x7FFFFFu) | 0x3F800000u;
    float mf;
    std::memcpy(&mf, &mb, sizeof mf);
    const double m = mf;
    const double p =
        ((((-0.036586396 * m + 0.3375612) * m - 1.2984895) * m + 2.7106829) * m - 3.4145572) * m +
        3.144084;
    // The factor m - 1 makes powers of two exact. Towards m = 2 the polynomial comes to about 1,
    // so the result joins the next exponent without a visible step. Zero has exponent bits 0 and
    // gives -127.
    return (m - 1) * p + e;
}

// Splits d into a whole part for the exponent and a fraction for the polynomial. For -1.5 that is
// -2 and 0.5, so about 1.41421 times 0.25, or 0.35355.
double exp2Ref(double d) {
    d = std::max(std::min(d, 129.0), -126.99999);
    const double n = std::floor(d);
    const double f = d - n;
    const double q = (((0.013711359 * f + 0.052018825) * f + 0.24112263) * f + 0.6931472) * f + 1;
    return n >= 128 ? std::numeric_limits<double>::infinity() : q * std::ldexp(1.0, int(n));
}

// The line x * s meets the power x^g where x^(g - 1) = s, so the threshold is 2^(log2(s) / (g -
// 1)). For gamma 4 that is 2^(-8/3), about 0.1575; for 0.25 it is 2^(8/-0.75), about 0.000615.
// Gamma 1 would divide by zero and takes 0, which leaves the line to negative samples.
double curveRef(double x, double g) {
    const double s = g >= 1 ? 1.0 / 256 : 256.0;
    const double t = g == 1 ? 0.0 : exp2Ref(log2Ref(s) / (g - 1));
    return x < t ? x * s : exp2Ref(log2Ref(x) * g);
}

// Limits to 0 and 1 before scaling, so an infinite y becomes 65535, and rounds halves up.
double wordRef(double y) {
    return y < 0 ? 0 : y > 1 ? 65535 : std::floor(y * 65535 + 0.5);
}

// Known words of the curve on the plain and the SSE2 path.
TEST(PseudoDegammaFilter, GivesTheCurvesWords) {
    lumo::testkit::usePool(2);
    struct Case {
        float gamma;
        int sample;
        uint32_t word;
    };
    // Samples 40 and 41 lie on either side of the gamma 4 threshold of 0.1575. 40/255 = 0.1569
    // takes the line, and 0.1569 / 256 * 65535 rounds to 40; 41/255 = 0.1608 takes the power, and
    // 0.1608^4 * 65535 rounds to 44. Gamma 1 leaves the value alone, so a byte is just multiplied
    // by 257.
    const Case bytes[] = {{4, 0, 0},       {4, 255, 65535},   {4, 128, 4161},     {4, 40, 40},
                          {4, 41, 44},     {1, 1, 257},       {1, 2, 514},        {1, 128, 32896},
                          {1, 255, 65535}, {0.25f, 1, 16400}, {0.25f, 128, 55162}};
    const Case shorts[] = {{4, 65535, 65535}, {4, 32768, 4096}, {4, 1, 0}};
    for (bool simd : {false, true}) {
        for (const Case& c : bytes) {
            Flat<PfRGB8> input(1, 1);
            input.samples = {uint8_t(c.sample), uint8_t(c.sample), uint8_t(c.sample)};
            const Flat<PfRGBA32> out = degamma(input, c.gamma, simd);
            // The source has no alpha, and the fourth word is expected to be 0 rather than full.
            EXPECT_EQ(out.samples, (std::vector<uint32_t>{c.word, c.word, c.word, 0}))
                << "gamma " << c.gamma << " 8-bit " << c.sample << " simd " << simd;
        }
        for (const Case& c : shorts) {
            Flat<PfRGB16> input(1, 1);
            input.samples = {uint16_t(c.sample), uint16_t(c.sample), uint16_t(c.sample)};
            EXPECT_EQ(degamma(input, c.gamma, simd).samples[0], c.word)
                << "gamma " << c.gamma << " 16-bit " << c.sample << " simd " << simd;
        }
    }
}

// Float samples: negatives take the line, values above 1 saturate, and a sample so bright
// that the exponent reaches 129 stays white instead of wrapping to -0. NaN counts as 0.
TEST(PseudoDegammaFilter, FloatSamplesSaturate) {
    lumo::testkit::usePool(2);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // With gamma 4, 2^32 asks for 2^128, where the exponent saturates, and 2^33 asks for 2^132,
    // beyond the 129 limit. Both have to end as white.
    const float samples[] = {-0.5f, 1.5f, 2.0f, std::ldexp(1.0f, 32), std::ldexp(1.0f, 33), 1e38f,
                             inf,   nan,  -inf};
    const uint32_t words[] = {0, 65535, 65535, 65535, 65535, 65535, 65535, 0, 0};
    Flat<PfRGB32F> input(9, 1);
    for (int x = 0; x < 9; ++x) {
        for (int k = 0; k < 3; ++k) {
            input.at(x, 0, k) = samples[x];
        }
    }
    for (bool simd : {false, true}) {
        const Flat<PfRGBA32> out = degamma(input, 4.0f, simd);
        for (int x = 0; x < 9; ++x) {
            EXPECT_EQ(out.at(x, 0, 0), words[x]) << samples[x] << " simd " << simd;
            EXPECT_EQ(out.at(x, 0, 3), 0u);
        }
    }
}

// Over every 16-bit level pattern and several gammas the words follow the curve's formulas
// within one step, and the two paths agree to the bit.
TEST(PseudoDegammaFilter, FollowsTheReferenceAndBothPathsAgree) {
    lumo::testkit::usePool(4);
    const Flat<PfRGB16> input = randomFlat<PfRGB16>(67, 31, 12);
    for (float g : {4.0f, 2.2f, 2.0f, 1.5f, 1.0f, 0.5f, 0.25f}) {
        // The paths also run with different source tiles, 32 and 13, so equal words show that the
        // tile layout has no influence either.
        const Flat<PfRGBA32> plain = degamma(input, g, false, 32);
        const Flat<PfRGBA32> simd = degamma(input, g, true, 13);
        ASSERT_EQ(plain.samples, simd.samples) << g;
        for (int y = 0; y < input.height; ++y) {
            for (int x = 0; x < input.width; ++x) {
                for (int k = 0; k < 3; ++k) {
                    const double v = input.at(x, y, k) / 65535.0;
                    // One step is allowed because the filter computes in single precision and the
                    // reference in double, so a value near a half can round either way.
                    ASSERT_NEAR(double(plain.at(x, y, k)), wordRef(curveRef(v, g)), 1.0)
                        << "gamma " << g << " sample " << input.at(x, y, k);
                }
                ASSERT_EQ(plain.at(x, y, 3), 0u);
            }
        }
    }
    // Floats over a wide range, negative, tiny and huge: the paths still agree.
    Flat<PfRGB32F> floats(101, 3);
    std::mt19937 rng(3);
    for (float& s : floats.samples) {
        // The exponents go past both ends of the float range: near -130 the samples are subnormal,
        // and near 130 many overflow to infinity. The random generator has a fixed seed.
        s = std::ldexp(std::uniform_real_distribution<float>(-1.0f, 1.0f)(rng),
                       std::uniform_int_distribution<int>(-130, 130)(rng));
    }
    for (float g : {4.0f, 1.0f, 0.3f}) {
        EXPECT_EQ(degamma(floats, g, false).samples, degamma(floats, g, true).samples) << g;
    }
}

// A stored gamma outside 0.25 to 4 is reported once per tile and used limited to the range.
TEST(PseudoDegammaFilter, GammaOutsideItsRangeIsLimitedOncePerTile) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB8> input = randomFlat<PfRGB8>(20, 10, 4);
    for (const auto& [stored, used] :
         {std::pair<float, float>(10.0f, 4.0f), std::pair<float, float>(0.01f, 0.25f)}) {
        // Set before the filter runs, so that a result of 20 by 10 is made in two tiles. That is
        // where the count of 2 below comes from.
        lumo::imaging::setPreferredCPUTileSize(Vec2i(10, 10));
        LogCapture capture;
        const Flat<PfRGBA32> out = degamma(input, stored, false, 10);
        // Counted before the comparison run, so that only messages of the run with the stored
        // gamma enter the number.
        EXPECT_EQ(capture.count("gamma >= 0.25f && gamma <= 4.f"), 2) << stored;
        EXPECT_EQ(out.samples, degamma(input, used, false, 10).samples) << stored;
        // The tile size is global, and later tests would otherwise go on with the small tiles.
        lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
    }
}

// Channel rules: reversed 8-bit is read by memory position, alpha is ignored, and a one-channel
// source gives its sample in the first channel only.
TEST(PseudoDegammaFilter, ChannelRulesOfTheSourceFormats) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA8> rgba = randomFlat<PfRGBA8>(7, 5, 6);
    Flat<PfBGRA8> bgra(7, 5);
    // Both images hold the same bytes under different channel orders. Equal words therefore mean
    // that the bytes are taken in memory order and not swapped into red, green, blue.
    bgra.samples = rgba.samples;
    const Flat<PfRGBA32> fromRgba = degamma(rgba, 2.2f, true);
    EXPECT_EQ(degamma(bgra, 2.2f, true).samples, fromRgba.samples);
    for (size_t i = 3; i < rgba.samples.size(); i += 4) {
        // 255 - a differs from a for every byte, so each alpha changes while the colours stay as
        // they were.
        rgba.samples[i] = uint8_t(255 - rgba.samples[i]);
    }
    EXPECT_EQ(degamma(rgba, 2.2f, true).samples, fromRgba.samples);

    Flat<PfR16> grey(3, 1);
    grey.samples = {0, 32768, 65535};
    const Flat<PfRGBA32> out = degamma(grey, 4.0f, false);
    // 32768 is about a half, and a half to the power 4 is 1/16, or 4096 of 65535. The grey value
    // is not copied to the second and third channels.
    EXPECT_EQ(out.samples, (std::vector<uint32_t>{0, 0, 0, 0, 4096, 0, 0, 0, 65535, 0, 0, 0}));
}

TEST(PseudoGammaCurve, ThresholdsWhereLineAndPowerMeet) {
    EXPECT_EQ(PseudoGammaCurve(1.0f).threshold, 0.0f);
    // 1/256 to the power 1 / (2 - 1) is exactly 2^-8, so this can be compared without a tolerance.
    EXPECT_EQ(PseudoGammaCurve(2.0f).threshold, 0.00390625f);
    EXPECT_NEAR(PseudoGammaCurve(4.0f).threshold, 0.157492f, 1e-5f);
    EXPECT_NEAR(PseudoGammaCurve(2.2f).threshold, 0.0098433f, 1e-6f);
    EXPECT_NEAR(PseudoGammaCurve(0.25f).threshold, 0.00061520f, 1e-7f);
    for (float g : {4.0f, 2.2f, 0.5f, 0.25f}) {
        const PseudoGammaCurve curve(g);
        const float t = curve.threshold;
        // The largest float below the threshold is the last one on the line, while the threshold
        // itself belongs to the power. The checks below pin that choice and limit the jump between
        // the two to 2e-4 of the value.
        const float below = std::nextafter(t, 0.0f);
        EXPECT_NEAR(curve(below), curve(t), 2e-4f * curve(t)) << g;
        EXPECT_EQ(curve(t), polyExp2(polyLog2(t) * g)) << "the power branch at t, gamma " << g;
        EXPECT_EQ(curve(below), below * curve.slope) << g;
    }
}

}  // namespace degammatest
}  // namespace filtering
}  // namespace lumo
