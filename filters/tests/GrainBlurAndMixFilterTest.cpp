/*
 * Checks the filter that blurs the grain held in an image's alpha, mixes it into the luminance and
 * returns RGB, and the complete grain filter around it. The slider values are first checked
 * against tabulated GrainSettings. Those same settings then feed a double-precision reference,
 * which is compared with the CPU results for several pixel formats and sizes and with the GPU
 * result for half floats. Further tests cover tiling, neutral grain, the pass-through case and the
 * mean of a grey ramp. The thread pool and the preferred tile size outlive a test, so tests that
 * change them set them again at the end.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/GrainBlurAndMixFilter.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace grainmixtest {

using namespace scalingtest;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB16F;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;
using String = FilterData::String;

// Raw slider values as a caller stores them, including ones out of range. The softness and
// strength limits are applied when grainSettings reads them.
struct Settings {
    float strength;
    float softness;
    float originalWidth;
};

// The three parameters are set under one write lock, which is released when the function returns.
// Callers can therefore take a read lock straight away.
template <class F>
SharedFilter configured(F* filter, const Settings& s) {
    const SharedFilter shared = Filter::makeSharedFilter(filter);
    auto locked = shared->writeLock();
    locked->setParameter(String("grainSliderStrength"), s.strength);
    locked->setParameter(String("grainSliderSoftness"), s.softness);
    locked->setParameter(String("originalWidth"), s.originalWidth);
    return shared;
}

TEST(GrainBlurAndMix, SettingsFollowTheSliders) {
    struct Row {
        Settings settings;
        int levelWidth;
        int step, blurBase, blend;
        float sigma, w1;
    };
    // In these rows step is (500 - strength) / 5 rounded down: 400 gives 20 and 1 gives 99. At
    // softness 0 and full scale sigma squared is 0.015 * blurBase, so 15 gives 0.225 and sigma
    // 0.47434. A level half as wide halves sigma squared to 0.1125. The weight w1 is exp(-1 / (2 *
    // sigma^2)), here exp(-2.222) = 0.10837.
    const Row rows[] = {
        {{400, 0, 1000}, 1000, 20, 15, 62, 0.47434f, 0.10837f},
        {{400, -100, 1000}, 1000, 20, 15, 62, 0.53033f, 0.16901f},
        {{400, 100, 1000}, 1000, 20, 15, 62, 0.36742f, 0.024632f},
        {{400, 0, 1000}, 500, 20, 15, 62, 0.33541f, 0.011744f},
        {{1, 0, 1000}, 1000, 99, 34, 100, 0.71414f, 0.37516f},
        {{480, 0, 1000}, 1000, 4, 10, 32, 0.38730f, 0.035674f},
        // Stored out of range, read inside it: 600 is no grain, softness 300 is 100.
        {{600, 0, 1000}, 1000, 0, 10, 0, 0.38730f, 0.035674f},
        {{400, 300, 1000}, 1000, 20, 15, 62, 0.36742f, 0.024632f},
        // Without a full-resolution width, or with a smaller one, the level is full scale.
        {{400, 0, 0}, 640, 20, 15, 62, 0.47434f, 0.10837f},
        {{400, 0, 100}, 640, 20, 15, 62, 0.47434f, 0.10837f},
    };
    for (const Row& row : rows) {
        const SharedFilter filter = configured(new GrainBlurAndMixFilterCPU(false), row.settings);
        const GrainSettings s = grainSettings(*filter->readLock(), row.levelWidth);
        SCOPED_TRACE(::testing::Message() << row.settings.strength << " " << row.settings.softness
                                          << " " << row.levelWidth);
        EXPECT_EQ(s.step, row.step);
        EXPECT_EQ(s.blurBase, row.blurBase);
        EXPECT_EQ(s.blendPercent, row.blend);
        EXPECT_NEAR(s.sigma, row.sigma, 1e-4);
        EXPECT_NEAR(s.w1, row.w1, 2e-4);
        // The centre pixel weighs 1 and each of the three rings has four pixels, so dividing by
        // this sum makes the blur keep a constant grain value.
        EXPECT_NEAR(s.normaliser, 1.0f + 4.0f * (s.w1 + s.w2 + s.w4), 1e-6);
        EXPECT_TRUE(std::isfinite(s.w4));
    }
    // The weights follow the squared distances 1, 2 and 4 of the rings, so w2 is w1 squared and w4
    // is w2 squared: 0.10837, 0.011744, 0.00013791. The normaliser is then 1 + 4 * 0.12025 =
    // 1.4810, and the strength is the blend of 62 percent as a fraction.
    const SharedFilter worked = configured(new GrainBlurAndMixFilterCPU(false), {400, 0, 1000});
    const GrainSettings s = grainSettings(*worked->readLock(), 1000);
    EXPECT_NEAR(s.w2, 0.011744f, 1e-5);
    EXPECT_NEAR(s.w4, 0.00013791f, 1e-7);
    EXPECT_NEAR(s.normaliser, 1.4810f, 1e-4);
    EXPECT_NEAR(s.strength, 0.62f, 1e-6);
}

// The comparison is false for NaN, which therefore becomes 0; std::clamp would hand the NaN on.
double clamp01(double v) {
    return v > 0 ? std::min(v, 1.0) : 0.0;
}

// The blur and mix in double precision over normalised RGBA pixels, the grain settings given.
std::vector<double> reference(const std::vector<double>& rgba, int w, int h, const GrainSettings& s,
                              bool clampOutput) {
    // Coordinates outside the image read the nearest edge pixel, so images narrower than the blur
    // still have a value for each tap.
    const auto at = [&](int x, int y, int c) {
        x = std::min(std::max(x, 0), w - 1);
        y = std::min(std::max(y, 0), h - 1);
        return rgba[(size_t(y) * w + x) * 4 + c];
    };
    std::vector<double> out;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const double c[3] = {at(x, y, 0), at(x, y, 1), at(x, y, 2)};
            const double l = 0.299 * c[0] + 0.587 * c[1] + 0.114 * c[2];
            // These defaults make the case without grain an identity: g equals l, so mixed is l
            // whatever the strength, the room ratio is 1 and each channel comes back as it was.
            double g = l, e = 1, d = 1;
            if (!s.noGrain) {
                const auto a = [&](int dx, int dy) { return at(x + dx, y + dy, 3); };
                // The taps form a diamond: the centre, four direct neighbours, four diagonal ones
                // and four at distance two along the axes.
                g = (s.w1 * (a(-1, 0) + a(1, 0) + a(0, -1) + a(0, 1)) + a(0, 0) +
                     s.w2 * (a(-1, -1) + a(1, -1) + a(-1, 1) + a(1, 1)) +
                     s.w4 * (a(-2, 0) + a(2, 0) + a(0, -2) + a(0, 2))) /
                    s.normaliser;
                // The two quartics fade the grain near white and near black. The first is about
                // 0.997 at 0.8 and falls to 0.25 at 1; the second rises from 0.25 at 0 to about
                // 0.997 at 0.2. Between the two limits both factors stay 1. The luminance is
                // clamped first because the polynomials run away outside 0 .. 1.
                const double lc = clamp01(l);
                if (lc > 0.8) {
                    e = (((1811.9565 * lc - 6371.624) * lc + 8360.749) * lc - 4855.217) * lc +
                        1054.3854;
                }
                if (lc < 0.2) {
                    d = (((1811.9565 * lc - 876.2021) * lc + 117.61617) * lc + 0.7646996) * lc +
                        0.25;
                }
            }
            const double k = e * d * s.strength;
            const double mixed = k * g + (1 - k) * l;
            // How far colours may stand off the luminance: 0.28 at mid grey and 0.03 at black and
            // white. The clamp keeps it above zero, so dividing by room(l) below is always
            // defined. Moving the luminance from 0.5 to 0.9 scales the colour offsets by 0.12 /
            // 0.28, about 0.43.
            const auto room = [](double v) {
                const double q = clamp01(v) - 0.5;
                return 0.28 - q * q;
            };
            for (int ch = 0; ch < 3; ++ch) {
                // Only the room function sees clamped luminances. `mixed` itself is not clamped,
                // so without clampOutput a float result may lie outside 0 .. 1.
                const double v = mixed + (c[ch] - l) * room(mixed) / room(l);
                out.push_back(clampOutput ? clamp01(v) : v);
            }
        }
    }
    return out;
}

// Random samples brought into a range where the comparison is meaningful. Finite floats are folded
// into 0 .. 1.3, so some exceed 1 and exercise the unclamped path. Finite halves keep their sign
// and end up between -1 and 1. Integer samples stay as drawn.
template <RawPixelFormat PF>
Flat<PF> grainInput(int w, int h) {
    Flat<PF> image = randomFlat<PF>(w, h, 21);
    if constexpr (std::is_same_v<Sample<PF>, float>) {
        for (float& s : image.samples) {
            s = std::fmod(std::fabs(s), 1.3f);
        }
    } else if constexpr (std::is_same_v<Sample<PF>, lumo::imaging::half>) {
        for (auto& s : image.samples) {
            s = lumo::imaging::floatToHalf(std::fmod(lumo::imaging::halfToFloat(s), 1.0f));
        }
    }
    return image;
}

template <RawPixelFormat PF>
std::vector<double> normalised(const Flat<PF>& image) {
    std::vector<double> v;
    for (const auto& s : image.samples) {
        v.push_back(unitOf<PF>(s));
    }
    return v;
}

// RGBA8u in 8 bits, float formats unclamped in float, others in 16 bits; RGB of the sample
// kind out.
template <RawPixelFormat PF, RawPixelFormat OUT, RawPixelFormat READ>
void checkFormat(const Settings& settings, const Vec2i& size) {
    // A failing ASSERT ends only this helper, so the caller goes on to the next format; the trace
    // tells which format and size failed.
    SCOPED_TRACE(::testing::Message() << lumo::imaging::pixelFormatToString(PF).c_str() << " "
                                      << size.x << "x" << size.y);
    const Flat<PF> input = grainInput<PF>(size.x, size.y);
    const SharedFilter filter = configured(new GrainBlurAndMixFilterCPU(false), settings);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 16)});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelFormat(), OUT);
    // The settings depend on the level's width as well as the sliders, so they are read for the
    // width of this very input.
    const GrainSettings s = grainSettings(*filter->readLock(), size.x);
    // Decided by the format the kernel reads, not the one it writes: half input is read as float,
    // so its reference is not clamped either.
    constexpr bool floats = std::is_same_v<Sample<READ>, float>;
    // The input as the kernel reads it.
    const std::vector<double> expected =
        reference(normalised(toFlat<READ>(toImage(input, 16))), size.x, size.y, s, !floats);
    const std::vector<double> actual = normalised(toFlat<OUT>(result));
    // Integer results may be off by one step of their format. The half case has to come before
    // `floats`, which is also true for half output and would demand 1e-5, finer than a half
    // resolves near 1.
    double tolerance = 1.0 / 65535.0;
    if (std::is_same_v<Sample<OUT>, uint8_t>) {
        tolerance = 1.0 / 255.0;
    } else if (std::is_same_v<Sample<OUT>, lumo::imaging::half>) {
        tolerance = 1e-3;
    } else if (floats) {
        tolerance = 1e-5;
    }
    for (size_t i = 0; i < expected.size(); ++i) {
        ASSERT_NEAR(actual[i], expected[i], tolerance) << "pixel " << i / 3;
    }
}

TEST(GrainBlurAndMixFilterCPU, MatchesTheReferenceOnEveryPath) {
    lumo::testkit::usePool(3);
    // The third setting has no grain at all, and the last has no full-resolution width and so
    // counts as full scale.
    for (const Settings& settings : {Settings{400, 0, 60}, Settings{1, -100, 120},
                                     Settings{500, 0, 60}, Settings{230, 70, 0}}) {
        SCOPED_TRACE(::testing::Message() << "strength " << settings.strength);
        // The two small sizes are narrower than the five-pixel span of the blur, so their pixels
        // depend on the edge handling.
        for (const Vec2i size : {Vec2i(37, 29), Vec2i(1, 5), Vec2i(2, 3)}) {
            checkFormat<PfRGBA8, PfRGB8, PfRGBA8>(settings, size);
            checkFormat<PfRGBA16, PfRGB16, PfRGBA16>(settings, size);
            checkFormat<PfRGBA16F, PfRGB16F, PfRGBA32F>(settings, size);
            checkFormat<PfRGBA32F, PfRGB32F, PfRGBA32F>(settings, size);
        }
    }
    lumo::testkit::usePool(0);
}

TEST(GrainBlurAndMixFilterCPU, TheSameBitsForEveryTileSizeAndThreadCount) {
    // Kept so that the global tile size can be put back after the last round.
    const Vec2i defaultTiles = lumo::imaging::preferredCPUTileSize();
    const Flat<PfRGBA16> input = grainInput<PfRGBA16>(83, 59);
    std::vector<uint16_t> first;
    lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        // A new filter in each round, so no result of an earlier tiling can be reused.
        const SharedFilter filter =
            configured(new GrainBlurAndMixFilterCPU(false), Settings{100, -40, 166});
        const std::vector<uint16_t> pixels =
            toFlat<PfRGB16>(filter->readLock()->createResultImage({toImage(input, 32)})).samples;
        // The first round only records its pixels; all later ones must match them bit for bit.
        if (first.empty()) {
            first = pixels;
        }
        ASSERT_TRUE(sameBits(pixels, first));
    });
    lumo::imaging::setPreferredCPUTileSize(defaultTiles);
}

// A grain equal to the luminance over the neighbourhood leaves the pixel as it is.
TEST(GrainBlurAndMixFilterCPU, GrainAtTheLuminanceChangesNothing) {
    lumo::testkit::usePool(2);
    Flat<PfRGBA32F> input(9, 7);
    for (int y = 0; y < 7; ++y) {
        for (int x = 0; x < 9; ++x) {
            const float c[3] = {0.6f, 0.3f, 0.2f};
            for (int k = 0; k < 3; ++k) {
                input.at(x, y, k) = c[k];
            }
            // The luminance of the colour, 0.3783, stands in every alpha, so the normalised blur
            // returns it and the mix has nothing to move.
            input.at(x, y, 3) = 0.299f * 0.6f + 0.587f * 0.3f + 0.114f * 0.2f;
        }
    }
    // Strength 1 gives a blend of 100 percent, so the unchanged result cannot come from a weak
    // mix.
    const SharedFilter filter = configured(new GrainBlurAndMixFilterCPU(false), {1, 0, 9});
    const Flat<PfRGB32F> out =
        toFlat<PfRGB32F>(filter->readLock()->createResultImage({toImage(input, 4)}));
    for (size_t i = 0; i < out.samples.size(); i += 3) {
        EXPECT_NEAR(out.samples[i], 0.6f, 1e-6);
        EXPECT_NEAR(out.samples[i + 1], 0.3f, 1e-6);
        EXPECT_NEAR(out.samples[i + 2], 0.2f, 1e-6);
    }
    lumo::testkit::usePool(0);
}

SharedFilter grainFilter() {
    return GrainFilter::create(false);
}

TEST(GrainFilter, PassesThroughAtNoGrainFromTheStart) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = grainFilter();
    {
        const auto locked = filter->readLock();
        // Pins the order, names and defaults of the parameters. The default strength of 500 is the
        // setting without grain that the first render relies on.
        ASSERT_EQ(locked->parameterCount(), 4);
        const char* names[4] = {"originalWidth", "originalHeight", "grainSliderStrength",
                                "grainSliderSoftness"};
        const float defaults[4] = {0, 0, 500, 0};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(locked->parameterName(i), String(names[i]));
            EXPECT_EQ(locked->parameterValues(i)[0], defaults[i]);
        }
    }
    const Flat<PfRGBA16> input = grainInput<PfRGBA16>(40, 30);
    const ImagePtr image = toImage(input, 16);
    // Takes a new read lock for each render and drops it afterwards, so the write locks between
    // the renders can be had.
    const auto render = [&] { return filter->readLock()->createResultImage({image}); };
    const ImagePtr fresh = render();
    EXPECT_EQ(fresh->pixelFormat(), PfRGBA16);
    EXPECT_EQ(toFlat<PfRGBA16>(fresh).samples, input.samples);

    filter->writeLock()->setParameter(String("originalWidth"), 40.0f);
    filter->writeLock()->setParameter(String("grainSliderStrength"), 300.0f);
    const ImagePtr grained = render();
    EXPECT_EQ(grained->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> withGrain = toFlat<PfRGB16>(grained);
    int changed = 0;
    // The output has three samples per pixel and the input four, hence the two strides. Only red
    // is compared, and of the 1200 pixels more than 3600 / 6 = 600 must differ.
    for (size_t p = 0; p < withGrain.samples.size() / 3; ++p) {
        changed += withGrain.samples[p * 3] != input.samples[p * 4] ? 1 : 0;
    }
    EXPECT_GT(changed, int(withGrain.samples.size() / 6));

    // Going back to 500 must restore the pass-through, alpha included, so the choice follows the
    // present slider and not the first one.
    filter->writeLock()->setParameter(String("grainSliderStrength"), 500.0f);
    EXPECT_EQ(render()->pixelFormat(), PfRGBA16);
    EXPECT_EQ(toFlat<PfRGBA16>(render()).samples, input.samples);

    // Stored out of range: the stages run and add no grain.
    filter->writeLock()->setParameter(String("grainSliderStrength"), 600.0f);
    const ImagePtr none = render();
    EXPECT_EQ(none->pixelFormat(), PfRGB16);
    const Flat<PfRGB16> unchanged = toFlat<PfRGB16>(none);
    // The colours have been through the stages' arithmetic, which may round by one 16-bit step.
    // The output has no alpha to compare.
    for (size_t p = 0; p < unchanged.samples.size() / 3; ++p) {
        for (int k = 0; k < 3; ++k) {
            ASSERT_NEAR(unchanged.samples[p * 3 + k], input.samples[p * 4 + k], 1) << p;
        }
    }
    lumo::testkit::usePool(0);
}

// Grain replaces a share of the luminance by a value whose mean is the luminance: a grey ramp
// through every luminance row keeps its mean and gains spread.
TEST(GrainFilter, KeepsTheMeanOfAGreyRamp) {
    lumo::testkit::usePool(3);
    const SharedFilter filter = grainFilter();
    {
        auto locked = filter->writeLock();
        locked->setParameter(String("originalWidth"), 512.0f);
        locked->setParameter(String("originalHeight"), 64.0f);
        locked->setParameter(String("grainSliderStrength"), 50.0f);
        locked->setParameter(String("grainSliderSoftness"), 30.0f);
    }
    Flat<PfRGB16> input(512, 64);
    double inputSum = 0.0;
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            // The product stays below 2^31 at x = 511, so int is wide enough. The 512 columns map
            // 0 to 0 and 511 to 65535, one column for each of the 512 luminance rows.
            const uint16_t v = uint16_t(x * 65535 / 511);
            for (int k = 0; k < 3; ++k) {
                input.at(x, y, k) = v;
            }
            inputSum += v / 65535.0;
        }
    }
    const Flat<PfRGB16> out =
        toFlat<PfRGB16>(filter->readLock()->createResultImage({toImage(input, 64)}));
    double sum = 0.0;
    double deviation = 0.0;
    for (size_t i = 0; i < out.samples.size(); i += 3) {
        const double v = out.samples[i] / 65535.0;
        sum += v;
        deviation += std::fabs(v - input.samples[i] / 65535.0);
    }
    const double count = double(out.samples.size() / 3);
    // The two checks need each other: an untouched image would pass the mean, and arbitrary noise
    // would pass the spread.
    EXPECT_NEAR(sum / count, inputSum / count, 0.005);
    EXPECT_GT(deviation / count, 0.05);
    lumo::testkit::usePool(0);
}

class GrainBlurAndMixGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(GrainBlurAndMixGPUTest, MatchesTheReferenceOnRGBA16F) {
    lumo::testkit::usePool(2);
    for (const Settings& settings : {Settings{400, 0, 90}, Settings{1, -100, 180}}) {
        const Vec2i size(90, 70);
        const Flat<PfRGBA16F> input = grainInput<PfRGBA16F>(size.x, size.y);
        const SharedFilter filter = configured(new GrainBlurAndMixFilter(false), settings);
        const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 32)});
        ASSERT_EQ(result->pixelFormat(), PfRGB16F);
        const GrainSettings s = grainSettings(*filter->readLock(), size.x);
        // Half input is not clamped, so the reference is not either, and the halves are normalised
        // directly.
        const std::vector<double> expected = reference(normalised(input), size.x, size.y, s, false);
        // A placeholder that the worker replaces, since the GPU result is read inside onWorker.
        Flat<PfRGB32F> onGPU(1, 1);
        onWorker([&] { onGPU = toFlat<PfRGB32F>(result); });
        for (size_t i = 0; i < expected.size(); ++i) {
            ASSERT_NEAR(onGPU.samples[i], expected[i], 2e-3) << "pixel " << i / 3;
        }
    }
    lumo::testkit::usePool(0);
}

}  // namespace grainmixtest
}  // namespace filtering
}  // namespace lumo
