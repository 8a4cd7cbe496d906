/*
 * Tests the double exposure blend against a double-precision model of its formulas, then tests the
 * filter graphs built around it against results put together by hand. The pixel tests go through
 * blend(), which makes a filter, applies settings and computes the result; checkAgainstReference
 * compares that with blendRef, which runs on curveRef and pow13Ref. The graph tests render the
 * photo and texture of Inputs through renderFront, with the shared kPlacement settings applied
 * first. Filters in the graph tests keep their settings between renders, so the order of the apply
 * calls there is part of what is tested.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/ComputeImage.h"
#include "filters/DoubleExposure.h"
#include "filters/DoubleExposureBlend.h"
#include "filters/TextureSamplerMultiscaleFront.h"
#include "filters/testing/TileSize.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImagePyramid.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace doubleexposuretest {

using lumo::imaging::RawPixelFormat;
using lumo::math::Vec2i;
using scalingtest::Flat;
using scalingtest::Sample;
namespace im = lumo::imaging;
using String = FilterData::String;

// The name is a plain pointer and not owned. The lists here use string literals, which outlive
// every Setting.
struct Setting {
    const char* name;
    float value;
};
using Settings = std::vector<Setting>;

// Sets the whole list under one write lock, in list order. The lock ends on return, so callers can
// then take their own lock to render. Settings that are not listed keep the value they had.
void apply(const SharedFilter& filter, const Settings& settings) {
    const auto locked = filter->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(String(s.name), s.value);
    }
}

// Each call makes a new filter, so nothing set in one call reaches the next, and an empty settings
// list renders with the defaults. The small default tile splits all but tiny images into several
// tiles.
template <RawPixelFormat PF>
Flat<PF> blend(const Flat<PF>& first, const Flat<PF>& second, const Settings& settings,
               Vec2i tile = Vec2i(16, 16)) {
    const SharedFilter filter = Filter::makeSharedFilter(
        new lumo::filtering::kit::WithTileSize<DoubleExposureCPU>(tile, false));
    apply(filter, settings);
    const ImagePtr result = filter->readLock()->createResultImage(
        {scalingtest::toImage(first, 8), scalingtest::toImage(second, 11)});
    return scalingtest::toFlat<PF>(computeImage(result));
}

// The blend's formulas in double: the polynomial log2 and exp2 of the power 1.3, the curve
// and the square root.
double pow13Ref(double y) {
    // The exponent and mantissa are taken from the bit layout of a 32-bit float, so the double has
    // to be narrowed first. For example, 0.2 is 1.6 x 2^-3, which gives e = -3 and m = 1.6.
    const float yf = float(y);
    uint32_t bits;
    std::memcpy(&bits, &yf, sizeof bits);
    const double e = double(int((bits >> 23) & 255u) - 127);
    const uint32_t mb = (bits & 0x7FFFFFu) | 0x3F800000u;
    float mf;
    std::memcpy(&mf, &mb, sizeof mf);
    const double m = mf;
    // The factor (m - 1) below makes the logarithm exact at powers of two, where m is 1 and only e
    // remains. The polynomial therefore approximates log2(m) / (m - 1), not log2(m) itself.
    const double q =
        ((((-0.036586396 * m + 0.3375612) * m - 1.2984895) * m + 2.7106829) * m - 3.4145572) * m +
        3.144084;
    double c = ((m - 1) * q + e) * 1.3;
    // For y = 0 the bits give e = -127 and m = 1, so c starts at -165.1 and is raised to
    // -126.99999. Its floor is -127, which the last line turns into a factor of 0, so zero maps to
    // exactly 0.
    c = std::max(std::min(c, 129.0), -126.99999);
    // Whole exponents step down by one, so f lies in (0, 1] and not in [0, 1). For y = 1, c is 0,
    // i is -1 and f is 1: the polynomial gives about 2 and the factor 0.5 brings it back to about
    // 1. For y = 0.2, c is about -3.0185, i is -4 and f is about 0.9815, giving about 0.1234.
    const double i = std::floor(c) == c ? c - 1 : std::floor(c);
    const double f = c - i;
    return ((((0.013711359 * f + 0.052018825) * f + 0.24112263) * f + 0.6931472) * f + 1) *
           (i <= -127 ? 0.0 : std::ldexp(1.0, int(i)));
}

// Bends v with a quadratic, then applies an S-curve of two mirrored power halves that meet at x =
// 0.5. For v = 1 the quadratic gives 0.9, the upper half is used, and 1 - 0.5 x 0.2^1.3 is about
// 0.9383.
double curveRef(double v) {
    if (v > 1.5) {
        return 1;
    }
    // The quadratic peaks slightly above 1 near v = 1.46. Without the limit, 2 * (1 - x) would be
    // negative there, and pow13Ref ignores the sign bit, so the result would drop below 1 again.
    const double x = std::min((v * -0.46666655 + 1.3666666) * v, 1.0);
    return x < 0.5 ? 0.5 * pow13Ref(2 * x) : 1 - 0.5 * pow13Ref(2 * (1 - x));
}

// Squares both samples, weights them, applies the curve and takes the root. The weights add up to
// e / 100, and b moves the share from the first sample to the second. Two white samples at e = 100
// and b = 50 give v = 1, a curve value of 0.9383 and a root of 0.9687, which is 247 of 255.
double blendRef(double s0, double s1, double e, double b) {
    const double w0 = (1 - b / 100) * (e / 100);
    const double w1 = (b / 100) * (e / 100);
    return std::sqrt(curveRef(s1 * s1 * w1 + s0 * s0 * w0));
}

// The allowed error on the 0 to 1 scale: one stored step for the integer formats, a fixed small
// amount for the floating-point ones. The caller scales it with the expected value.
template <RawPixelFormat PF>
double tolerance() {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 1.0 / 255;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 1.0 / 65535;
    } else if constexpr (std::is_same_v<T, im::half>) {
        return 1e-3;
    } else {
        return 2e-6;
    }
}

template <RawPixelFormat PF>
Flat<PF> unitPattern(int w, int h, unsigned seed) {
    Flat<PF> flat = scalingtest::randomFlat<PF>(w, h, seed);
    if constexpr (std::is_floating_point_v<Sample<PF>>) {
        // Float exposures in and a little beyond 0 .. 1.
        for (size_t i = 0; i < flat.samples.size(); ++i) {
            // Gives multiples of 0.001 from 0 to 1.2. The multiplier scatters neighbouring samples
            // and the seed shifts the sequence, so the two exposures differ.
            flat.samples[i] = float((i * 2654435761u + seed) % 1201) / 1000.0f;
        }
    }
    return flat;
}

// Known results on 8-bit samples: both white at the default exposure is slightly darker
// than white, and the balance picks one source at its ends.
TEST(DoubleExposureCPU, GivesKnownEightBitResults) {
    struct Case {
        int first;
        int second;
        float exposure;
        float balance;
        int result;
    };
    // Several rows check each other through equal weighted sums: 255 with 0 at exposure 100 and
    // 255 with 255 at exposure 50 both reach v = 0.5, hence 195 in both. At balance 0 the second
    // value has no effect, so 128 with 255 gives the same 133 as 128 with 128.
    const Case cases[] = {
        {0, 0, 100, 50, 0},       {255, 255, 100, 50, 247}, {128, 128, 100, 50, 133},
        {64, 64, 100, 50, 57},    {192, 192, 100, 50, 206}, {255, 0, 100, 50, 195},
        {0, 255, 100, 50, 195},   {128, 0, 100, 50, 88},    {200, 100, 100, 50, 170},
        {255, 255, 200, 50, 255}, {128, 128, 200, 50, 196}, {100, 100, 200, 50, 150},
        {255, 255, 50, 50, 195},  {128, 128, 50, 50, 88},   {128, 255, 100, 0, 133},
        {128, 255, 100, 100, 247}};
    for (const Case& c : cases) {
        Flat<im::PfRGB8> a(1, 1);
        Flat<im::PfRGB8> b(1, 1);
        a.samples = {uint8_t(c.first), uint8_t(c.first), uint8_t(c.first)};
        b.samples = {uint8_t(c.second), uint8_t(c.second), uint8_t(c.second)};
        const Flat<im::PfRGB8> out =
            blend(a, b, {{"exposure", c.exposure}, {"exposure_balance", c.balance}});
        EXPECT_EQ(out.samples, std::vector<uint8_t>(3, uint8_t(c.result)))
            << c.first << " with " << c.second << ", E " << c.exposure << ", B " << c.balance;
    }
}

// The curve at its known points. Just below v = 1.5 the quadratic passes 1; held there, the
// curve gives 1 instead of folding back below it.
TEST(DoubleExposureCPU, CurveHoldsAtOneWhereTheQuadraticPassesIt) {
    const float v[] = {0.0f, 0.25f, 0.5f, 1.0f, 1.5f};
    const float t[] = {0.0f, 0.271403f, 0.5848881f, 0.9382962f, 1.0f};
    for (int i = 0; i < 5; ++i) {
        EXPECT_NEAR(doubleExposureCurve(v[i]), t[i], 1e-6) << v[i];
    }
    int past = 0;
    // Visits every float from 1.49 to 1.5, tens of thousands of values, because the overshoot is
    // tiny and a coarse step could miss a rounding case.
    for (float x = 1.49f; x <= 1.5f; x = std::nextafter(x, 2.0f)) {
        const float c = doubleExposureCurve(x);
        ASSERT_LE(c, 1.0f) << x;
        // Uses the quadratic in float, without the limit, to find the inputs where holding at 1
        // matters. The count after the loop proves that this branch was reached.
        if ((x * -0.46666655f + 1.3666666f) * x > 1.0f) {
            ++past;
            ASSERT_EQ(c, 1.0f) << x;
        }
    }
    EXPECT_GT(past, 0);
}

template <RawPixelFormat PF>
void checkAgainstReference(const Settings& settings, double e, double b) {
    SCOPED_TRACE(::testing::Message()
                 << "format " << std::hex << PF << std::dec << " E " << e << " B " << b);
    constexpr int kN = scalingtest::kChannels<PF>;
    const Flat<PF> first = unitPattern<PF>(37, 19, 3);
    const Flat<PF> second = unitPattern<PF>(37, 19, 8);
    // Neither 13 divides 37 nor 7 divides 19, so the tiling also has to deal with partial tiles.
    const Flat<PF> out = blend(first, second, settings, Vec2i(13, 7));
    for (int y = 0; y < first.height; ++y) {
        for (int x = 0; x < first.width; ++x) {
            for (int c = 0; c < kN; ++c) {
                const double got = scalingtest::unitOf<PF>(out.at(x, y, c));
                // The fourth sample takes no part in the blend. It has to equal the first
                // exposure's sample exactly, with no tolerance.
                if (kN == 4 && c == 3) {
                    ASSERT_EQ(got, scalingtest::unitOf<PF>(first.at(x, y, 3))) << x << "," << y;
                    continue;
                }
                const double want = blendRef(scalingtest::unitOf<PF>(first.at(x, y, c)),
                                             scalingtest::unitOf<PF>(second.at(x, y, c)), e, b);
                // The factor (1 + want) widens the limit from one tolerance at black to two at
                // white.
                ASSERT_NEAR(got, want, tolerance<PF>() * (1 + want)) << x << "," << y << " " << c;
            }
        }
    }
}

// Every kernel format against the formulas in double within one step of its samples; the
// fourth sample is the photograph's.
TEST(DoubleExposureCPU, FollowsTheFormulasInEveryFormat) {
    lumo::testkit::usePool(3);
    struct Case {
        float exposure;
        float balance;
    };
    // The pairs cover even and uneven weights. The last one gives the first exposure a weight of 0
    // and the second a weight of 2, so values of v above 1.5 occur too.
    for (const Case& c : {Case{100, 50}, Case{173, 20}, Case{50, 90}, Case{200, 100}}) {
        const Settings s = {{"exposure", c.exposure}, {"exposure_balance", c.balance}};
        checkAgainstReference<im::PfR8>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfR16>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfR16F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfR32F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGB8>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGB16>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGB16F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGB32F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGBA8>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGBA16>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGBA16F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfRGBA32F>(s, c.exposure, c.balance);
        checkAgainstReference<im::PfBGRA8>(s, c.exposure, c.balance);
    }
    // Reached even after a mismatch: a failing ASSERT in checkAgainstReference returns only from
    // that function, so the remaining formats are still checked and the pool is set again here.
    lumo::testkit::usePool(0);
}

// Stored values beyond the ranges act as the nearest limits; a NaN sample counts as 0.
TEST(DoubleExposureCPU, LimitsParametersAndReadsNanAsZero) {
    const Flat<im::PfRGB16> a = unitPattern<im::PfRGB16>(9, 5, 1);
    const Flat<im::PfRGB16> b = unitPattern<im::PfRGB16>(9, 5, 2);
    // The two comparisons cover both ends of both ranges: exposure is held to 50 .. 200 and
    // balance to 0 .. 100. An unlimited balance of -30 would give the second exposure a negative
    // weight.
    EXPECT_EQ(blend(a, b, {{"exposure", 900}, {"exposure_balance", -30}}).samples,
              blend(a, b, {{"exposure", 200}, {"exposure_balance", 0}}).samples);
    EXPECT_EQ(blend(a, b, {{"exposure", 10}, {"exposure_balance", 300}}).samples,
              blend(a, b, {{"exposure", 50}, {"exposure_balance", 100}}).samples);

    Flat<im::PfRGB32F> nan(1, 1);
    Flat<im::PfRGB32F> zero(1, 1);
    nan.samples = {std::nanf(""), 0.5f, 0.0f};
    zero.samples = {0.0f, 0.5f, 0.0f};
    // A NaN that came through to the output would fail this comparison, since NaN does not equal
    // itself.
    EXPECT_EQ(blend(nan, nan, {}).samples, blend(zero, zero, {}).samples);
}

// A second exposure of another size is refused instead of being read past its edge.
TEST(DoubleExposureCPU, RefusesExposuresOfDifferentSizes) {
    // The capture has to exist before the filter runs, or the message checked at the end would be
    // missed. Only the widths differ, 20 against 12.
    LogCapture log;
    const SharedFilter filter = DoubleExposureCPU::create(false);
    const ImagePtr result = filter->readLock()->createResultImage(
        {scalingtest::toImage(unitPattern<im::PfRGB8>(20, 10, 1), 8),
         scalingtest::toImage(unitPattern<im::PfRGB8>(12, 10, 2), 8)});
    EXPECT_FALSE(result);
    EXPECT_TRUE(log.contains("size()"));
}

TEST(DoubleExposureCPU, SamePixelsForEveryTilingAndThreadCount) {
    const Flat<im::PfRGBA16> a = unitPattern<im::PfRGBA16>(71, 45, 5);
    const Flat<im::PfRGBA16> b = unitPattern<im::PfRGBA16>(71, 45, 6);
    const Settings s = {{"exposure", 140}, {"exposure_balance", 35}};
    lumo::testkit::usePool(1);
    // The reference is one tile as large as the image, computed on one thread. The other tilings
    // must then match it sample for sample, with no tolerance.
    const Flat<im::PfRGBA16> first = blend(a, b, s, Vec2i(71, 45));
    im::testing::forEveryTilingAndThreadCount(
        [&](Vec2i tile) { EXPECT_EQ(blend(a, b, s, tile).samples, first.samples); });
}

// The graphs.

Flat<im::PfRGB8> pattern(Vec2i size, double phase) {
    Flat<im::PfRGB8> flat(size.x, size.y);
    for (int y = 0; y < size.y; ++y) {
        for (int x = 0; x < size.x; ++x) {
            for (int c = 0; c < 3; ++c) {
                // The values stay within 28 .. 228, so the conversion to eight bits cannot
                // overflow. The 1.1 * c term makes the channels differ, which would expose a
                // channel swap.
                flat.at(x, y, c) =
                    uint8_t(128 + 100 * std::sin(0.37 * x - 0.23 * y + phase + 1.1 * c));
            }
        }
    }
    return flat;
}

// Has to stay above kPlacement, which reads it while the file's globals are initialised in order
// of definition.
const Vec2i kPhoto(33, 21);

// The texture is narrower but taller than the photo, so its placement cannot be a plain copy at
// equal size. Each call builds a new single-level pyramid from the stored samples.
struct Inputs {
    Flat<im::PfRGB8> photo = pattern(kPhoto, 0.3);
    Flat<im::PfRGB8> texture = pattern(Vec2i(19, 26), 1.7);

    ImagePyramidPtr photoPyramid() const {
        return im::ImagePyramid::createSingle(scalingtest::toImage(photo, 8));
    }
    ImagePyramidPtr texturePyramid() const {
        return im::ImagePyramid::createSingle(scalingtest::toImage(texture, 8));
    }
};

// Computes level 0 only. The number of pyramids passed in depends on the graph: the zoom and
// rotation one takes the photo alone, the other two take photo and texture.
Flat<im::PfRGB8> renderFront(const SharedFilter& front, const std::vector<ImagePyramidPtr>& in) {
    const ImagePyramidPtr result = front->writeLock()->createResultImagePyramid(in);
    return scalingtest::toFlat<im::PfRGB8>(computeImage(result->level(0)));
}

// The same list goes to a graph and to the separate filters it is compared with, so that both
// sides work from equal values.
const Settings kPlacement = {{"originalWidth", float(kPhoto.x)},
                             {"originalHeight", float(kPhoto.y)},
                             {"scaleFactor", 1.6f},
                             {"angle", 30},
                             {"posX", 0.25f},
                             {"posY", 0.7f},
                             {"exposure", 120},
                             {"exposure_balance", 40}};

// The texture variant is its sampler (covering, on black, larger over) followed by the blend,
// with the placement forwarded.
TEST(DoubleExposureGraph, TextureVariantIsSamplerThenBlend) {
    const Inputs in;
    const SharedFilter front = DoubleExposureTexture::create(false);
    apply(front, kPlacement);

    const SharedFilter sampler = Filter::makeSharedFilter(new TextureSamplerMultiscale(false));
    // These three modes are set by hand on the separate sampler only. If the graph's own fixed
    // modes change, these must change with them.
    apply(sampler, {{"borderMode", 3}, {"scaleMode", 1}, {"posMode", 3}});
    apply(sampler, kPlacement);
    const ImagePyramidPtr placed =
        sampler->writeLock()->createResultImagePyramid({in.photoPyramid(), in.texturePyramid()});
    const SharedFilter blendFilter = DoubleExposureCPU::create(false);
    apply(blendFilter, kPlacement);
    const Flat<im::PfRGB8> expected =
        scalingtest::toFlat<im::PfRGB8>(computeImage(blendFilter->readLock()->createResultImage(
            {scalingtest::toImage(in.photo, 8), computeImage(placed->level(0))})));

    EXPECT_EQ(renderFront(front, {in.photoPyramid(), in.texturePyramid()}).samples,
              expected.samples);

    // Outside its own range a placement is reported, stored and forwarded as it is.
    LogCapture log;
    // Only posX changes; the other placement values remain from the earlier apply. The log is
    // checked before the sampler gets the same value, so the message must come from the graph.
    apply(front, {{"posX", 1.5f}});
    EXPECT_TRUE(log.contains("Parameter set out of range"));
    apply(sampler, {{"posX", 1.5f}});
    const ImagePyramidPtr moved =
        sampler->writeLock()->createResultImagePyramid({in.photoPyramid(), in.texturePyramid()});
    const Flat<im::PfRGB8> movedExpected =
        scalingtest::toFlat<im::PfRGB8>(computeImage(blendFilter->readLock()->createResultImage(
            {scalingtest::toImage(in.photo, 8), computeImage(moved->level(0))})));
    EXPECT_EQ(renderFront(front, {in.photoPyramid(), in.texturePyramid()}).samples,
              movedExpected.samples);
}

// "input_or_result" 1 (the default) shows the blend, anything else the photograph.
TEST(DoubleExposureGraph, ZoomRotateBlendsOrPassesThrough) {
    const Inputs in;
    const SharedFilter front = DoubleExposureZoomRotate::create(false);
    apply(front, kPlacement);
    apply(front, {{"zoomStrength", 30}});
    const Flat<im::PfRGB8> blended = renderFront(front, {in.photoPyramid()});
    EXPECT_NE(blended.samples, in.photo.samples);

    apply(front, {{"input_or_result", 0}});
    EXPECT_EQ(renderFront(front, {in.photoPyramid()}).samples, in.photo.samples);
    // Switching back must give the earlier pixels again, which shows that passing the photo
    // through left the other settings untouched.
    apply(front, {{"input_or_result", 1}});
    EXPECT_EQ(renderFront(front, {in.photoPyramid()}).samples, blended.samples);
}

// The switching graph shows one variant at a time and hands shared settings to both.
TEST(DoubleExposureGraph, CombinedSwitchesBetweenVariants) {
    const Inputs in;
    const SharedFilter front = Filter::makeSharedFilter(new DoubleExposureCombined(false));
    // The count is 15 and not the sum of the variants' 14 and 8, since settings that both variants
    // share appear once.
    EXPECT_EQ(front->readLock()->parameterCount(), 15);
    EXPECT_EQ(front->readLock()->sourceCount(), 2u);
    EXPECT_EQ(DoubleExposureZoomRotate::create(false)->readLock()->parameterCount(), 14);
    EXPECT_EQ(DoubleExposureZoomRotate::create(false)->readLock()->sourceCount(), 1u);
    EXPECT_EQ(DoubleExposureTexture::create(false)->readLock()->parameterCount(), 8);
    EXPECT_EQ(DoubleExposureTexture::create(false)->readLock()->sourceCount(), 2u);

    const SharedFilter zoom = DoubleExposureZoomRotate::create(false);
    const SharedFilter texture = DoubleExposureTexture::create(false);
    for (const SharedFilter& f : {front, zoom, texture}) {
        apply(f, kPlacement);
    }
    const std::vector<ImagePyramidPtr> both = {in.photoPyramid(), in.texturePyramid()};
    const Flat<im::PfRGB8> zoomResult = renderFront(zoom, {in.photoPyramid()});
    const Flat<im::PfRGB8> textureResult = renderFront(texture, both);
    // If both variants gave the same pixels, the comparisons below could not tell which one is
    // shown.
    ASSERT_NE(zoomResult.samples, textureResult.samples);

    // No type has been set yet, so this also fixes zoom and rotation as the default. The graph
    // still receives both pyramids, although this variant needs only the photo.
    EXPECT_EQ(renderFront(front, both).samples, zoomResult.samples);
    apply(front, {{"double_exposure_type", 1}});
    EXPECT_EQ(renderFront(front, both).samples, textureResult.samples);
    // A zoom setting reaches only the zoom and rotation graph.
    apply(front, {{"zoomStrength", 40}});
    EXPECT_EQ(renderFront(front, both).samples, textureResult.samples);
    apply(front, {{"double_exposure_type", 0}});
    apply(zoom, {{"zoomStrength", 40}});
    // The zoom strength of 40 was set on the combined graph while the texture variant was showing.
    // Matching the separate graph here shows that the hidden variant received it.
    EXPECT_EQ(renderFront(front, both).samples, renderFront(zoom, {in.photoPyramid()}).samples);
}

}  // namespace doubleexposuretest
}  // namespace filtering
}  // namespace lumo
