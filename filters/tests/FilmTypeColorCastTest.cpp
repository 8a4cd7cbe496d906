/*
 * Tests the film-type colour cast at three levels: the CPU filter, the auto-switching filter with
 * its shader, and the film-type filter that adds grain after the cast. Most pixel checks follow
 * one path: `configure` sets parameters by name, `inputFor` makes an image, the filter renders it,
 * and `expectNearReference` recomputes each pixel from the filter's current settings and tables.
 * Because the reference reads the settings at the time of the check, a filter must not be
 * reconfigured between rendering and comparing. The tests also pin parameter order, tile
 * independence and the source areas the shader asks for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filtering/TiledFilter.h"
#include "filters/FilmTypeColorCast.h"
#include "filters/FilmTypeFilter.h"
#include "filters/testing/FilmTypeCastReference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace colorcasttest {

using namespace scalingtest;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfR16;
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
using kit::filmCastTables;

const char* const* const kBands = kit::filmCastBands();

struct Setting {
    std::string name;
    float value;
};

// Settings with every step in play: curves with nodes on all five channels, band shifts in
// every band, a global saturation and a partial strength; once with a positive and once with a
// negative fade.
std::vector<Setting> busySettings(float fade) {
    std::vector<Setting> s = {{"fade", fade}, {"saturation", 25.0f}, {"strength", 80.0f}};
    const float hue[8] = {60, -40, 30, 100, -120, 20, 70, -90};
    for (int m = 0; m < 8; ++m) {
        s.push_back({"delta_hue_" + std::string(kBands[m]), hue[m]});
        // The same eight values are reused at offsets 3 and 5, so each band gets three different
        // shifts. The first band, for example, has hue 60, saturation 100 and luminance 20.
        s.push_back({"sat_" + std::string(kBands[m]), hue[(m + 3) % 8]});
        s.push_back({"lum_" + std::string(kBands[m]), hue[(m + 5) % 8]});
    }
    return s;
}

// Sets the settings (and, with `curves`, nodes and gammas on every curve) on a filter with the
// colour cast's parameter names.
void configure(const SharedFilter& filter, const std::vector<Setting>& settings, bool curves) {
    // One write lock covers the whole update and is released on return, so callers can take a read
    // lock straight afterwards.
    auto locked = filter->writeLock();
    for (const Setting& s : settings) {
        locked->setParameter(String(s.name.c_str()), s.value);
    }
    if (curves) {
        const char* channels[5] = {"RGB", "R", "G", "B", "SmartBrightness"};
        for (int c = 0; c < 5; ++c) {
            const String prefix(channels[c]);
            locked->setParameter(prefix + "numPoints", 3.0f);
            // Each channel gets a different node and gamma, so a mix-up between channels shows in
            // the pixels. The node moves from (0.4, 0.55) for RGB to (0.6, 0.39) for
            // SmartBrightness, and the gamma from -0.4 to 0.4, with 0 for G.
            locked->setParameter(prefix + "point2", 0.4f + 0.05f * float(c), 0.55f - 0.04f * c);
            locked->setParameter(prefix + "gamma", 0.2f * float(c - 2));
        }
    }
}

SharedFilter makeFilter(const std::vector<Setting>& settings, bool curves) {
    const SharedFilter filter = Filter::makeSharedFilter(new FilmTypeColorCastFilterCPU(false));
    configure(filter, settings, curves);
    return filter;
}

// How far a result sample may be from the reference: one step of the integer formats, the
// half's rounding of the value, 1e-5 for float.
template <RawPixelFormat PF>
double toleranceFor(double expected) {
    if constexpr (std::is_same_v<Sample<PF>, uint8_t>) {
        return 1.0 / 255.0;
    } else if constexpr (std::is_same_v<Sample<PF>, uint16_t>) {
        return 1.0 / 65535.0;
    } else if constexpr (std::is_same_v<Sample<PF>, lumo::imaging::half>) {
        // A half has 10 fraction bits, so 1/1024 of the value covers at least one step. The floor
        // of 6e-5 is about the smallest normal half, below which the step no longer shrinks. For
        // 0.5 the allowance is 0.5 / 1024 + 1e-5, about 0.0005.
        return std::max(std::fabs(expected), 6e-5) / 1024.0 + 1e-5;
    } else {
        return 1e-5;
    }
}

template <RawPixelFormat PF>
Flat<PF> inputFor(int w, int h) {
    Flat<PF> image = randomFlat<PF>(w, h, 3);
    if constexpr (std::is_same_v<Sample<PF>, float>) {
        // Mostly inside the unit range, some outside, one NaN.
        for (float& s : image.samples) {
            // Folds magnitudes into -0.2 up to just under 1.2, so both clamping ends are hit: 1.5
            // wraps to 0.1 and ends at -0.1.
            s = std::fmod(std::fabs(s), 1.4f) - 0.2f;
        }
        // Sample 4 lies in the second pixel for both layouts: its green with three channels, its
        // first sample with four. The image therefore needs at least two pixels.
        image.samples[4] = std::numeric_limits<float>::quiet_NaN();
    } else if constexpr (std::is_same_v<Sample<PF>, lumo::imaging::half>) {
        for (auto& s : image.samples) {
            // fmod keeps the sign of its first argument, so this limits the magnitude to below 1.2
            // without making negative samples positive.
            s = lumo::imaging::floatToHalf(std::fmod(lumo::imaging::halfToFloat(s), 1.2f));
        }
    }
    return image;
}

// Every pixel of `output` within `tolerance` (the format's own when negative) of the reference
// for `input` under the filter's current settings; a fourth sample is opaque.
template <RawPixelFormat PF>
void expectNearReference(const SharedFilter& filter, const Flat<PF>& input, const Flat<PF>& output,
                         double tolerance) {
    constexpr int N = kChannels<PF>;
    // Tables and settings both come from the filter under test, so the reference follows whatever
    // was configured last.
    const auto tables = filmCastTables(filter);
    const auto data = filter->readLock()->dataSnapshot();
    ASSERT_EQ(output.samples.size(), input.samples.size());
    for (size_t p = 0; p < input.samples.size() / N; ++p) {
        double in[3], expected[3];
        for (int k = 0; k < 3; ++k) {
            in[k] = unitOf<PF>(input.samples[p * N + k]);
        }
        kit::filmCastReference(*data, *tables, in, expected);
        for (int k = 0; k < 3; ++k) {
            double e = expected[k];
            // Integer formats cannot store values outside 0 to 1, so the reference is clamped to
            // what they can hold. Float and half results are compared unclamped, which would
            // reveal a filter that clamps where the reference does not.
            if constexpr (!std::is_floating_point_v<Sample<PF>> &&
                          !std::is_same_v<Sample<PF>, lumo::imaging::half>) {
                e = kit::clampUnit(e);
            }
            // The assertion leaves this helper at the first bad sample, which keeps the log short,
            // but the calling test carries on with its next check.
            ASSERT_NEAR(unitOf<PF>(output.samples[p * N + k]), e,
                        tolerance < 0 ? toleranceFor<PF>(e) : tolerance)
                << "pixel " << p << " channel " << k;
        }
        if constexpr (N == 4) {
            // The output alpha must be exactly 1 whatever the input held, since the random input
            // is not opaque in general.
            ASSERT_EQ(unitOf<PF>(output.samples[p * N + 3]), 1.0);
        }
    }
}

template <RawPixelFormat PF>
void checkFormat(const std::vector<Setting>& settings) {
    SCOPED_TRACE(lumo::imaging::pixelFormatToString(PF).c_str());
    // BGRA keeps red, green and blue by memory position.
    const SharedFilter filter = makeFilter(settings, true);
    // An odd-sized image that is not a multiple of 8 in either direction.
    const Flat<PF> input = inputFor<PF>(29, 17);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 8)});
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelFormat(), PF);
    expectNearReference<PF>(filter, input, toFlat<PF>(result), -1.0);
}

TEST(FilmTypeColorCastFilterCPU, MatchesTheReferenceInEveryFormat) {
    lumo::testkit::usePool(3);
    // No fade, a positive and a negative one, since the sign of the fade selects different
    // behaviour.
    for (float fade : {0.0f, 40.0f, -60.0f}) {
        SCOPED_TRACE(::testing::Message() << "fade " << fade);
        const std::vector<Setting> settings = busySettings(fade);
        checkFormat<PfRGB8>(settings);
        checkFormat<PfRGB16>(settings);
        checkFormat<PfRGB16F>(settings);
        checkFormat<PfRGB32F>(settings);
        checkFormat<PfRGBA8>(settings);
        checkFormat<PfRGBA16>(settings);
        checkFormat<PfRGBA16F>(settings);
        checkFormat<PfRGBA32F>(settings);
        checkFormat<PfBGRA8>(settings);
    }
    lumo::testkit::usePool(0);
}

// The worked examples: one pixel, float RGB, identity curves.
TEST(FilmTypeColorCastFilterCPU, WorkedExamples) {
    lumo::testkit::usePool(1);
    struct Example {
        const char* what;
        std::vector<Setting> settings;
        float in[3];
        float out[3];
    };
    // Hue settings turn 45 degrees per 100, and a 60-degree step moves one channel across its full
    // range, so red turned by 100 gets green 45 / 60 = 0.75. With saturation -100 the grey is the
    // luma 0.299 * 0.2 + 0.587 * 0.6 + 0.114 * 0.9 = 0.5146. In the last row the expected colour
    // lies at hue 90, which is what a setting of 200 gives, so 1000 has to be cut to 200 and not
    // applied as it stands.
    const Example examples[] = {
        {"defaults clamp", {}, {1.3f, -0.2f, 0.5f}, {1.0f, 0.0f, 0.5f}},
        {"red turned 45 degrees", {{"delta_hue_r", 100}}, {1, 0, 0}, {1, 0.75f, 0}},
        {"green lightened", {{"lum_g", 100}}, {0, 1, 0}, {0.75f, 1, 0.75f}},
        {"fade to black's floor", {{"fade", 100}}, {0, 0, 0}, {0.25f, 0.25f, 0.25f}},
        {"fade to white's ceiling", {{"fade", 100}}, {1, 1, 1}, {0.75f, 0.75f, 0.75f}},
        {"fade keeps the middle", {{"fade", 100}}, {0.5f, 0.5f, 0.5f}, {0.5f, 0.5f, 0.5f}},
        {"grey ignores the bands",
         {{"delta_hue_r", 200}, {"sat_r", 200}, {"lum_r", -200}, {"lum_or", 150}},
         {0.3f, 0.3f, 0.3f},
         {0.3f, 0.3f, 0.3f}},
        {"no strength, no saturation",
         {{"strength", 0}, {"saturation", -100}},
         {0.2f, 0.6f, 0.9f},
         {0.5146f, 0.5146f, 0.5146f}},
        {"out-of-range settings are limited",
         {{"delta_hue_r", 1000}, {"strength", 250}},
         {1, 0, 0},
         {0.5f, 1, 0}},
    };
    for (const Example& e : examples) {
        SCOPED_TRACE(e.what);
        const SharedFilter filter = makeFilter(e.settings, false);
        Flat<PfRGB32F> input(1, 1);
        std::copy(e.in, e.in + 3, input.samples.begin());
        const Flat<PfRGB32F> out =
            toFlat<PfRGB32F>(filter->readLock()->createResultImage({toImage(input, 4)}));
        for (int k = 0; k < 3; ++k) {
            // The tolerance is looser than float precision because the expected 0.5146 is written
            // to four decimals and the tables are interpolated in float.
            EXPECT_NEAR(out.samples[size_t(k)], e.out[k], 2e-5) << k;
        }
    }
    lumo::testkit::usePool(0);
}

TEST(FilmTypeColorCastFilterCPU, HueBandsMeetAsTheTableSays) {
    // Hue 345 degrees: (1, 0, 0.25). Its weights are 0.375 magenta and 0.5 red; turning only
    // magenta by 100 shifts the hue by 0.375 x 45 degrees.
    lumo::testkit::usePool(1);
    const SharedFilter filter = makeFilter({{"delta_hue_mg", 100}}, false);
    const auto tables = filmCastTables(filter);
    // Red is the largest channel and green the smallest, so blue at 0.25 puts the hue 0.25 * 60 =
    // 15 degrees before 360.
    const double in[3] = {1.0, 0.0, 0.25};
    double expected[3];
    // The reference is first held to values worked out by hand, and the filter is then held to the
    // reference. A failure in the first group therefore points at the reference or its tables, one
    // in the second at the filter.
    kit::filmCastReference(*filter->readLock()->dataSnapshot(), *tables, in, expected);
    // 345 + 16.875 degrees wraps to 1.875 degrees: red with a touch of green.
    EXPECT_NEAR(expected[0], 1.0, 1e-7);
    // Past 0 degrees green rises by 1/60 per degree, so 1.875 degrees gives 0.03125. Without the
    // wrap at 360 the colour would not land on the green side of red.
    EXPECT_NEAR(expected[1], 1.875 / 60.0, 1e-7);
    EXPECT_NEAR(expected[2], 0.0, 1e-7);
    Flat<PfRGB32F> input(1, 1);
    std::copy(in, in + 3, input.samples.begin());
    const Flat<PfRGB32F> out =
        toFlat<PfRGB32F>(filter->readLock()->createResultImage({toImage(input, 4)}));
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(out.samples[size_t(k)], expected[k], 1e-5);
    }
    lumo::testkit::usePool(0);
}

// Float inputs far outside the range with a negative fade drive the luma past the points where
// the chroma parabola is zero; the output stays finite.
TEST(FilmTypeColorCastFilterCPU, ExtremeFloatInputsStayFinite) {
    lumo::testkit::usePool(1);
    const SharedFilter filter = makeFilter({{"fade", -100}, {"strength", 100}}, true);
    Flat<PfRGB32F> input(6, 1);
    // Six RGB pixels: a grey just above white, a grey just below black, a huge red, a huge
    // negative red with mixed companions, a NaN in red, and a pixel outside the range at both
    // ends.
    const float values[18] = {1.029f,
                              1.029f,
                              1.029f,
                              -0.029f,
                              -0.029f,
                              -0.029f,
                              1e6f,
                              0,
                              0,
                              -1e6f,
                              2,
                              0.5f,
                              std::numeric_limits<float>::quiet_NaN(),
                              0.5f,
                              0.5f,
                              3,
                              -2,
                              1};
    std::copy(values, values + 18, input.samples.begin());
    const Flat<PfRGB32F> out =
        toFlat<PfRGB32F>(filter->readLock()->createResultImage({toImage(input, 4)}));
    for (float v : out.samples) {
        // This includes the pixel with the NaN input, which has to come out as ordinary numbers.
        EXPECT_TRUE(std::isfinite(v)) << v;
    }
    lumo::testkit::usePool(0);
}

TEST(FilmTypeColorCastFilterCPU, ParametersFadedTableAndRefusedFormats) {
    const SharedFilter filter = makeFilter({}, false);
    const auto locked = filter->readLock();
    // Parameters are also reachable by index, so their order is part of the interface. Each curve
    // takes 14 slots, which puts the last SmartBrightness point at 4 * 14 + 13 = 69 and strength
    // right after it at 70.
    ASSERT_EQ(locked->parameterCount(), 97);
    EXPECT_EQ(locked->parameterName(0), String("RGBnumPoints"));
    EXPECT_EQ(locked->parameterName(13), String("RGBpoint11"));
    EXPECT_EQ(locked->parameterName(69), String("SmartBrightnesspoint11"));
    EXPECT_EQ(locked->parameterName(70), String("strength"));
    EXPECT_EQ(locked->parameterName(79), String("sat_r"));
    EXPECT_EQ(locked->parameterName(94), String("lum_mg"));
    EXPECT_EQ(locked->parameterName(96), String("fade"));
    EXPECT_EQ(fadedToneTable()[0], 0.25f);
    // The middle entry is almost its own input, 128 / 255 = 0.50196, while the ends are pulled in
    // to 0.25 and 0.75. The table is thus not a straight line between its ends.
    EXPECT_EQ(fadedToneTable()[128], 0.501957f);
    EXPECT_EQ(fadedToneTable()[255], 0.75f);
    LogCapture capture;
    // A single-channel image is refused with an empty result and one log message.
    EXPECT_FALSE(locked->createResultImage({toImage(Flat<PfR16>(3, 3), 4)}));
    EXPECT_EQ(capture.count("no colour to cast"), 1);
}

TEST(FilmTypeColorCastFilterCPU, TheSameBitsForEveryTileSizeAndThreadCount) {
    // The preferred tile size is shared by the whole process, so it is saved here and put back
    // after the loop; otherwise later tests would run with the last size tried.
    const Vec2i defaultTiles = lumo::imaging::preferredCPUTileSize();
    const Flat<PfRGBA16> input = inputFor<PfRGBA16>(77, 53);
    std::vector<uint16_t> first;
    lumo::imaging::testing::forEveryTilingAndThreadCount([&](const Vec2i& tileSize) {
        lumo::imaging::setPreferredCPUTileSize(tileSize);
        // The filter is made anew after the tile size is set, so nothing made under an earlier
        // size is reused.
        const SharedFilter filter = makeFilter(busySettings(30.0f), true);
        const std::vector<uint16_t> pixels =
            toFlat<PfRGBA16>(filter->readLock()->createResultImage({toImage(input, 16)})).samples;
        // The first combination supplies the bits all later ones must repeat. This shows
        // independence from tiling and threads, not correctness, which the reference tests cover.
        if (first.empty()) {
            first = pixels;
        }
        ASSERT_TRUE(sameBits(pixels, first));
    });
    lumo::imaging::setPreferredCPUTileSize(defaultTiles);
}

// ---------------------------------------------------------------------------------------------
// The switch and the film-type filter

TEST(FilmTypeFilter, DeclaresTheCastsParametersThenTheGrains) {
    const SharedFilter cast = Filter::makeSharedFilter(new FilmTypeColorCastFilter(true));
    const SharedFilter film = Filter::makeSharedFilter(new FilmTypeFilter(1));
    const SharedFilter cpu = makeFilter({}, false);
    const char* const grain[4] = {"originalWidth", "originalHeight", "grainSliderStrength",
                                  "grainSliderSoftness"};
    const auto castLocked = cast->readLock();
    const auto filmLocked = film->readLock();
    const auto cpuLocked = cpu->readLock();
    EXPECT_EQ(castLocked->sourceCount(), 1u);
    EXPECT_EQ(filmLocked->sourceCount(), 1u);
    ASSERT_EQ(castLocked->parameterCount(), 97);
    ASSERT_EQ(filmLocked->parameterCount(), 101);
    // Indices 0 to 96 must name the same parameter in all three filters, so that settings carry
    // over between them; the film filter's four grain parameters follow at 97 to 100.
    for (int32_t i = 0; i < 97; ++i) {
        EXPECT_EQ(castLocked->parameterName(i), cpuLocked->parameterName(i)) << i;
        EXPECT_EQ(filmLocked->parameterName(i), cpuLocked->parameterName(i)) << i;
    }
    for (int32_t i = 0; i < 4; ++i) {
        EXPECT_EQ(filmLocked->parameterName(97 + i), String(grain[i]));
    }
}

// With no grain the film-type output is the colour cast's: the defaults clamp the input, the
// cast's settings reach the cast, and the grain's reach the grain alone.
TEST(FilmTypeFilter, CastsThenGrains) {
    lumo::testkit::usePool(2);
    const SharedFilter film = Filter::makeSharedFilter(new FilmTypeFilter(1));
    Flat<PfRGB32F> input = inputFor<PfRGB32F>(23, 11);
    const Flat<PfRGB32F> defaults =
        toFlat<PfRGB32F>(film->readLock()->createResultImage({toImage(input, 8)}));
    for (size_t i = 0; i < input.samples.size(); ++i) {
        const float v = input.samples[i];
        // NaN input is expected to come out as 0, the rest clamped to the unit range.
        ASSERT_NEAR(defaults.samples[i], std::isnan(v) ? 0.0 : kit::clampUnit(v), 2e-5) << i;
    }
    configure(film, busySettings(40.0f), true);
    const Flat<PfRGB32F> cast =
        toFlat<PfRGB32F>(film->readLock()->createResultImage({toImage(input, 8)}));
    // The film filter declares the cast's parameter names, so its own settings can drive the
    // reference directly.
    expectNearReference<PfRGB32F>(film, input, cast, -1.0);

    film->writeLock()->setParameter(String("grainSliderStrength"), 100.0f);
    film->writeLock()->setParameter(String("originalWidth"), 23.0f);
    auto* combined = dynamic_cast<CombinedFilter*>(film->unsafeGet());
    ASSERT_TRUE(combined);
    // The last filter of the graph is the grain. It has received the strength set on the outer
    // filter but does not know `fade`, which shows that each setting goes only where it is
    // declared.
    const SharedFilter grain = combined->resultFilter();
    ASSERT_TRUE(grain);
    EXPECT_EQ(grain->readLock()->parameterValues(String("grainSliderStrength"))[0], 100.0f);
    EXPECT_FALSE(grain->readLock()->parameterInfo(String("fade")));
    const Flat<PfRGB32F> grained =
        toFlat<PfRGB32F>(film->readLock()->createResultImage({toImage(input, 8)}));
    EXPECT_FALSE(sameBits(grained.samples, cast.samples));
    lumo::testkit::usePool(0);
}

// ---------------------------------------------------------------------------------------------
// GPU

class FilmTypeColorCastGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(FilmTypeColorCastGPUTest, MatchesTheReferenceOnTheGPUAndAgreesWithTheCPU) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = Filter::makeSharedFilter(new FilmTypeColorCastFilter(true));
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
    // Selects the GPU side explicitly, so the test does not depend on the automatic choice.
    switching.switchImplementation(true);
    Flat<PfRGBA16F> input = inputFor<PfRGBA16F>(45, 29);
    input.samples[5] = lumo::imaging::floatToHalf(std::numeric_limits<float>::quiet_NaN());
    for (float fade : {0.0f, 40.0f, -60.0f}) {
        SCOPED_TRACE(::testing::Message() << "fade " << fade);
        configure(filter, busySettings(fade), true);
        const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 32)});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
        Flat<PfRGBA16F> onGPU(1, 1);
        // The image is computed inside the worker callback; the 1 by 1 buffer is just a
        // placeholder that the assignment replaces.
        onWorker([&] { onGPU = toFlat<PfRGBA16F>(result); });
        // A fixed 2e-3 is used in place of the half format's own tolerance, which is about 1e-3 at
        // 1.0, to leave room for shader arithmetic.
        expectNearReference<PfRGBA16F>(filter, input, onGPU, 2e-3);
    }
    // The defaults clamp; an 8-bit input keeps its format, and the CPU gives the same from the
    // same settings once GPU filtering is off.
    const SharedFilter plain = Filter::makeSharedFilter(new FilmTypeColorCastFilter(true));
    auto& plainSwitch = *static_cast<GPUAutoSwitchFilter*>(plain->unsafeGet());
    plainSwitch.switchImplementation(true);
    Flat<PfRGBA16F> onGPU(1, 1);
    const ImagePtr clamped = plain->readLock()->createResultImage({toImage(input, 32)});
    onWorker([&] { onGPU = toFlat<PfRGBA16F>(clamped); });
    expectNearReference<PfRGBA16F>(plain, input, onGPU, 2e-3);

    const Flat<PfRGBA8> bytes = randomFlat<PfRGBA8>(20, 10, 6);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(bytes, 16)});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGBA8);
    Flat<PfRGBA8> bytesOnGPU(1, 1);
    onWorker([&] { bytesOnGPU = toFlat<PfRGBA8>(result); });
    // `result` is the image already rendered on the GPU. Switching the filter afterwards makes the
    // same image compute on the CPU, with the settings of the last loop pass (fade -60), and the
    // two may differ by one 8-bit level.
    switching.setGPUFiltering(false);
    const Flat<PfRGBA8> onCPU = toFlat<PfRGBA8>(result);
    for (size_t i = 0; i < onCPU.samples.size(); ++i) {
        ASSERT_NEAR(bytesOnGPU.samples[i], onCPU.samples[i], 1) << i;
    }
    lumo::testkit::usePool(0);
}

// Every output tile needs the whole of each of the six tables and only a whole table serves it.
TEST_F(FilmTypeColorCastGPUTest, TheTablesAreNeededWhole) {
    const SharedFilter filter = Filter::makeSharedFilter(new FilmTypeColorCastFilter(true));
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
    switching.switchImplementation(true);
    // The switch hands out the graph in use, and the graph's own result filter is the shader. It
    // has seven sources: the image at index 0 and the tables at 1 to 6.
    const SharedFilter graph = switching.resultFilter();
    auto* combined = graph ? dynamic_cast<CombinedFilter*>(graph->unsafeGet()) : nullptr;
    ASSERT_TRUE(combined);
    const SharedFilter shader = combined->resultFilter();
    ASSERT_TRUE(shader);
    EXPECT_EQ(shader->readLock()->sourceCount(), 7u);
    const ImagePtr table = toImage(Flat<lumo::imaging::PfR32F>(256, 1), 256);
    const ImagePtr result = shader->readLock()->createResultImage(
        {toImage(Flat<PfRGB16>(300, 200), 64), table, table, table, table, table, table});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGB16);
    // The area questions are put straight to the image source, so nothing has to be rendered.
    auto* source = dynamic_cast<TiledFilter::ImageSource*>(result->source().get());
    ASSERT_TRUE(source);
    const FilterDataPtr data = shader->readLock()->dataSnapshot();
    std::vector<Vec2i> sizes(7, Vec2i(256, 1));
    sizes[0] = Vec2i(300, 200);
    const Recti whole(Vec2i(0, 0), Vec2i(256, 1));
    const Recti none(Vec2i(0, 0), Vec2i(0, 0));
    const Recti tile(Vec2i(10, 10), Vec2i(20, 20));
    // The image maps pixel to pixel: a tile needs the same area of source 0, and that area is
    // enough to compute it.
    EXPECT_EQ(source->sourceRect(data, sizes, 0, tile), tile);
    EXPECT_EQ(source->computableRect(data, sizes, 0, tile), tile);
    for (uint32_t index = 1; index <= 6; ++index) {
        EXPECT_EQ(source->sourceRect(data, sizes, index, tile), whole) << index;
        // Once a table is there in full, it limits nothing: the whole 300 by 200 output can be
        // computed.
        EXPECT_EQ(source->computableRect(data, sizes, index, whole), Recti(Vec2i(300, 200)));
    }
    LogCapture capture;
    // Half a table serves no output at all, since a pixel may look up any entry.
    EXPECT_EQ(source->computableRect(data, sizes, 6, Recti(Vec2i(0, 0), Vec2i(128, 1))), none);
    EXPECT_EQ(source->computableRect(data, sizes, 7, whole), none);
    EXPECT_EQ(source->sourceRect(data, sizes, 7, whole), none);
    // Index 7 is past the last source. Both calls with it return an empty area and are logged,
    // while the partial table is a normal answer.
    EXPECT_EQ(capture.count("false"), 2);
}

}  // namespace colorcasttest
}  // namespace filtering
}  // namespace lumo
