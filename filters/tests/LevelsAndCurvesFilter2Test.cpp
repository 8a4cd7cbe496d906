/*
 * Tests the levels and curves filter against a reference that computes each pixel in double from
 * the same preprocessed tables. Most tests set curve parameters under a write lock, make a result
 * image under a read lock, flatten it and compare it within a tolerance that depends on the sample
 * type. They cover formats, strengths, NaN and out-of-range samples, tile sizes, thread counts and
 * the parameter list. The GPU tests repeat the comparison on a worker, check that the two
 * implementations agree, and check which source areas the shader asks for. Pool and tile size are
 * set through global calls, so a test that changes the tile size has to put it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "common/libs/stdlib/text/convert.h"
#include "filtering/LevelsAndCurvesPreprocess.h"
#include "filtering/TiledFilter.h"
#include "filters/LacDataToTextureFilter.h"
#include "filters/LevelsAndCurvesFilter2.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "imaging/ImageSource.h"
#include "imaging/KernelDispatch.h"

namespace lumo {
namespace filtering {
namespace levelstest {

using namespace scalingtest;
using lumo::imaging::half;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfR32F;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB16F;
using lumo::imaging::PfRGB32;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using Preprocess = LevelsAndCurvesPreprocess;
using String = FilterData::String;

String pointName(const char* prefix, int k) {
    // A prefix of "G" and a k of 2 give "Gpoint2".
    return String(prefix, lumo::text::MrmCopy) + "point" + lumo::text::itostr(k, 10);
}

void setPoint(Filter& f, const char* prefix, int k, float x, float y) {
    f.setParameter(pointName(prefix, k), x, y);
}

// Curves that move every channel: inner nodes, gammas, black and white points, and a smart
// brightness that lifts the middle.
void setCurves(const SharedFilter& filter, float strength) {
    // The lock is held until the function returns, so all the changes are made under one lock.
    // Callers must not hold a lock on the filter already.
    const auto f = filter->writeLock();
    // Points 0 and 1 are the high and low ends, so one inner node needs a count of 3 and is stored
    // at index 2. G has two inner nodes and a count of 4.
    f->setParameter(String("RGBnumPoints"), 3.0f);
    setPoint(*f, "RGB", 2, 0.3f, 0.4f);
    // The default gamma is 0, which leaves the curve straight; 0.4 bends it.
    f->setParameter(String("Rgamma"), 0.4f);
    f->setParameter(String("GnumPoints"), 4.0f);
    setPoint(*f, "G", 2, 0.25f, 0.15f);
    setPoint(*f, "G", 3, 0.7f, 0.8f);
    // Only the two end points of B move, so its count can stay at the default.
    setPoint(*f, "B", 0, 0.9f, 0.95f);
    setPoint(*f, "B", 1, 0.05f, 0.1f);
    f->setParameter(String("SmartBrightnessnumPoints"), 3.0f);
    setPoint(*f, "SmartBrightness", 2, 0.5f, 0.62f);
    f->setParameter(String("strength"), strength);
}

// The five tables the filter's parameters make, as the preprocessing builds them.
Preprocess::MultiChanPreprocessData tablesOf(const SharedFilter& filter) {
    const FilterDataPtr data = filter->readLock()->dataSnapshot();
    // The preprocessing hands back a raw pointer that the caller must free. The tables are
    // returned by value because `made` deletes the original on return.
    std::unique_ptr<FilterPreprocessData> made(Preprocess::computeMultiChannel(data, nullptr));
    return *dynamic_cast<Preprocess::MultiChanPreprocessData*>(made.get());
}

// The factor between a stored sample and the unit range. Half and float samples are stored
// unscaled and give 1, so a value above 1 also tells integer formats apart in expectNearReference.
template <typename T>
double scaleOf() {
    if constexpr (std::is_same_v<T, uint8_t>) {
        return 255.0;
    } else if constexpr (std::is_same_v<T, uint16_t>) {
        return 65535.0;
    } else {
        return 1.0;
    }
}

template <typename T>
double valueOf(T v) {
    if constexpr (std::is_same_v<T, half>) {
        return lumo::imaging::halfToFloat(v);
    } else {
        return double(v) / scaleOf<T>();
    }
}

double lookupRef(const float* table, double t) {
    // Written as a negated comparison so that NaN takes the first entry too, instead of reaching
    // the conversion to int.
    if (!(t > 0.0)) {
        return table[0];
    }
    if (t >= 1.0) {
        return table[255];
    }
    const double u = t * 255.0;
    // The cap at 254 keeps i + 1 inside the 256 entries even if the product rounds up to 255. For
    // t = 0.5, u is 127.5 and the result is the mean of entries 127 and 128.
    const int i = std::min(int(u), 254);
    return (i + 1 - u) * table[i] + (u - i) * table[i + 1];
}

// NaN passes through unchanged, since both comparisons are false for it. referencePixel therefore
// replaces NaN inputs with 0 first.
double unitRef(double v) {
    return v < 0.0 ? 0.0 : std::min(v, 1.0);
}

// One pixel's three outputs in double, before the write's conversion.
void referencePixel(const Preprocess::MultiChanPreprocessData& t, double strength,
                    const double in[3], double out[3]) {
    double a[3], v[3];
    for (int k = 0; k < 3; ++k) {
        a[k] = std::isnan(in[k]) ? 0.0 : in[k];
        // The shared RGB curve in table 0 comes first and the channel's own curve, in tables 1 to
        // 3, is applied to its result. The two don't commute, so the order matters.
        v[k] = lookupRef(t.channels[k + 1].table, lookupRef(t.channels[0].table, a[k]));
    }
    // The weights add up to 1, so a grey pixel has a luminance equal to its channels, v[c] - y is
    // 0 and the result is simply s.
    const double y = 0.299 * v[0] + 0.587 * v[1] + 0.114 * v[2];
    const double s = lookupRef(t.channels[4].table, y);
    const double yc = unitRef(y);
    // With yc in 0 to 1 the square is at most 0.25, so dy lies between 0.03 and 0.28 and the
    // division below can't hit zero. Example: y = 0.5 lifted to s = 0.62 gives dy = 0.28 and ds =
    // 0.2656, so the colour differences shrink to about 0.949 of their size.
    const double dy = 0.28 - (yc - 0.5) * (yc - 0.5);
    const double ds = 0.28 - (s - 0.5) * (s - 0.5);
    const double k = strength / 100.0;
    for (int c = 0; c < 3; ++c) {
        // Only the curve's share is limited to the unit range. The input's share is not, so at
        // strength 0 a float sample of 1.15 comes back as 1.15, while a NaN comes back as 0.
        out[c] = a[c] * (1.0 - k) + unitRef((v[c] - y) * ds / dy + s) * k;
    }
}

// Samples in the unit range and a little beyond (float formats), with NaN in the float ones.
template <RawPixelFormat PF>
Flat<PF> testInput(int w, int h, unsigned seed) {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, uint8_t> || std::is_same_v<T, uint16_t>) {
        return randomFlat<PF>(w, h, seed);
    } else {
        Flat<PF> image(w, h);
        std::mt19937 rng(seed);
        std::uniform_real_distribution<float> spread(-0.1f, 1.15f);
        for (size_t i = 0; i < image.samples.size(); ++i) {
            // 53 shares no factor with 3 or 4, so the NaN samples wander through the channels: in
            // RGB, indices 7, 60 and 113 fall on channels 1, 0 and 2.
            const float v = i % 53 == 7 ? std::numeric_limits<float>::quiet_NaN() : spread(rng);
            if constexpr (std::is_same_v<T, half>) {
                image.samples[i] = lumo::imaging::floatToHalf(v);
            } else {
                image.samples[i] = v;
            }
        }
        return image;
    }
}

// The largest difference from the reference in units of the format's tolerance: 1 LSB for
// integer samples, 1e-5 for float and one half step (1e-3) for half samples, relative above 1.
template <RawPixelFormat PF>
void expectNearReference(const Flat<PF>& input, const Flat<PF>& output,
                         const Preprocess::MultiChanPreprocessData& tables, double strength,
                         double tolerance, const std::string& what) {
    using T = Sample<PF>;
    constexpr int N = kChannels<PF>;
    for (int y = 0; y < input.height; ++y) {
        for (int x = 0; x < input.width; ++x) {
            double in[3], want[3];
            // Only the three colour channels go through the reference; alpha has its own check
            // below.
            for (int k = 0; k < 3; ++k) {
                in[k] = valueOf(input.at(x, y, k));
            }
            referencePixel(tables, strength, in, want);
            for (int k = 0; k < 3; ++k) {
                const double got = valueOf(output.at(x, y, k));
                // Integer formats can't store values outside the unit range, so the reference is
                // limited for them. Float formats keep such values, and blending at less than full
                // strength can produce them.
                const double expected = scaleOf<T>() > 1.0 ? unitRef(want[k]) : want[k];
                ASSERT_NEAR(got, expected, tolerance * std::max(1.0, std::fabs(expected)))
                    << what << " pixel " << x << "," << y << " channel " << k;
            }
            // The filter writes an opaque alpha whatever the input held. The exact comparison
            // works because the largest integer sample divided by its scale is exactly 1.
            if constexpr (N == 4) {
                ASSERT_EQ(valueOf(output.at(x, y, 3)), 1.0) << what << " alpha";
            }
        }
    }
}

template <RawPixelFormat PF>
double toleranceOf() {
    using T = Sample<PF>;
    if constexpr (std::is_same_v<T, half>) {
        return 1e-3;
    } else if constexpr (std::is_same_v<T, float>) {
        return 1e-5;
    } else {
        // The small extra keeps a difference of exactly one step from failing through rounding in
        // the division.
        return 1.0 / scaleOf<T>() + 1e-9;
    }
}

SharedFilter cpuFilter() {
    const SharedFilter filter = Filter::makeSharedFilter(new LevelsAndCurvesFilter2(true));
    // The setter belongs to the switching base class, hence the cast. Going past the lock is
    // possible here because nobody else has the filter yet.
    static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet())->setGPUFiltering(false);
    return filter;
}

template <RawPixelFormat PF>
void checkFormatOnCPU(double strength) {
    const SharedFilter filter = cpuFilter();
    setCurves(filter, float(strength));
    // The seed changes with format and strength. 37 x 23 is no multiple of 16, so the last tiles
    // are only 5 wide and 7 high.
    const Flat<PF> input = testInput<PF>(37, 23, unsigned(PF) ^ unsigned(strength));
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 16)});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PF);
    EXPECT_EQ(result->size(), Vec2i(37, 23));
    expectNearReference<PF>(
        input, toFlat<PF>(result), tablesOf(filter), strength, toleranceOf<PF>(),
        "format " + std::to_string(PF) + " strength " + std::to_string(strength));
}

// Has to be a compile-time constant, as it is passed to visitFormat as a template argument.
constexpr RawPixelFormat kFormats[9] = {PfRGB8,   PfRGB16,   PfRGB16F,  PfRGB32F, PfRGBA8,
                                        PfRGBA16, PfRGBA16F, PfRGBA32F, PfBGRA8};

TEST(LevelsAndCurvesFilter2CPU, MatchesTheReferenceInEveryFormatAndStrength) {
    lumo::testkit::usePool(4);
    for (double strength : {100.0, 35.0, 0.0}) {
        for (RawPixelFormat format : kFormats) {
            // Turns the runtime format into a tag type whose `value` can serve as the template
            // argument of the check.
            lumo::imaging::visitFormat<kFormats>(
                format, [&](auto tag) { checkFormatOnCPU<decltype(tag)::value>(strength); });
        }
    }
}

// Strength is limited to 0 to 100 once per task: a stored 250 blends as 100, -50 as 0.
TEST(LevelsAndCurvesFilter2CPU, StrengthOutsideItsRangeIsLimited) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> input = testInput<PfRGB16>(9, 7, 3);
    for (const auto& [stored, used] :
         {std::pair<float, double>(250.0f, 100.0), std::pair<float, double>(-50.0f, 0.0)}) {
        const SharedFilter filter = cpuFilter();
        // With the default curves every strength would give the same image and a missing limit
        // would go unnoticed.
        setCurves(filter, 100.0f);
        {
            LogCapture capture;
            // The temporary write lock is released at the end of this statement, before the read
            // lock is taken below.
            filter->writeLock()->setParameter(String("strength"), stored);
        }
        const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 4)});
        expectNearReference<PfRGB16>(input, toFlat<PfRGB16>(result), tablesOf(filter), used,
                                     toleranceOf<PfRGB16>(), "stored " + std::to_string(stored));
    }
}

// The default curves are the identity: the image comes back as it went in, alpha aside, and an
// 8-bit sample lands on its own table entry.
TEST(LevelsAndCurvesFilter2CPU, DefaultCurvesLeaveTheImageAndMakeItOpaque) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = cpuFilter();
    const Flat<PfRGBA8> input = randomFlat<PfRGBA8>(19, 11, 8);
    const Flat<PfRGBA8> output =
        toFlat<PfRGBA8>(filter->readLock()->createResultImage({toImage(input, 8)}));
    for (size_t i = 0; i < input.samples.size(); ++i) {
        // Every fourth sample is alpha and must become 255. The colour samples must match exactly,
        // without the one step allowed elsewhere.
        ASSERT_EQ(output.samples[i], i % 4 == 3 ? 255 : input.samples[i]) << i;
    }
}

// Bright float pixels put the luminance near 1.029, where the unclamped room of the old
// luminance is 0; the result stays finite and in [0, 1] at full strength. NaN counts as 0.
TEST(LevelsAndCurvesFilter2CPU, BrightAndNaNFloatPixelsStayFinite) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = cpuFilter();
    {
        const auto f = filter->writeLock();
        f->setParameter(String("SmartBrightnessnumPoints"), 3.0f);
        setPoint(*f, "SmartBrightness", 2, 0.5f, 0.7f);
    }
    Flat<PfRGB32F> input(4, 1);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // In turn: all channels above 1, a mix of channels inside and outside the range, NaN in two
    // channels of three, and all channels slightly below 0.
    const float pixels[4][3] = {{1.0291502f, 1.0291502f, 1.0291502f},
                                {1.5f, 0.2f, 1.2f},
                                {nan, 0.5f, nan},
                                {-0.03f, -0.03f, -0.03f}};
    for (int x = 0; x < 4; ++x) {
        for (int k = 0; k < 3; ++k) {
            input.at(x, 0, k) = pixels[x][k];
        }
    }
    const Flat<PfRGB32F> output =
        toFlat<PfRGB32F>(filter->readLock()->createResultImage({toImage(input, 4)}));
    for (float v : output.samples) {
        // Both comparisons are false for NaN, so this one condition also proves the value finite.
        // The range holds because the default strength of 100 leaves no share of the unlimited
        // input.
        EXPECT_TRUE(v >= 0.0f && v <= 1.0f) << v;
    }
    expectNearReference<PfRGB32F>(input, output, tablesOf(filter), 100.0, 1e-5, "bright");
}

TEST(LevelsAndCurvesFilter2CPU, TheSameBitsForEveryTileSizeAndThreadCount) {
    const Flat<PfRGBA16> input = testInput<PfRGBA16>(61, 43, 17);
    // Pool and tile size are set before a new filter is made, so no run reuses the filter or the
    // result of another. The input keeps its tiles of 13, which don't line up with the output
    // tiles.
    const auto compute = [&](int threads, int tile) {
        lumo::testkit::usePool(threads);
        lumo::imaging::setPreferredCPUTileSize(Vec2i(tile, tile));
        const SharedFilter filter = cpuFilter();
        setCurves(filter, 70.0f);
        return toFlat<PfRGBA16>(filter->readLock()->createResultImage({toImage(input, 13)}))
            .samples;
    };
    // One thread and one tile that holds the whole 61 x 43 image: the baseline has no seams and no
    // concurrency.
    const std::vector<uint16_t> first = compute(1, 64);
    for (int threads : {3, 8}) {
        for (int tile : {7, 16, 128}) {
            EXPECT_EQ(compute(threads, tile), first) << threads << " threads, tiles of " << tile;
        }
    }
    // The preferred tile size is a global setting that outlives this test, so it is set to 256 x
    // 256 again for the tests that follow.
    lumo::imaging::setPreferredCPUTileSize(Vec2i(256, 256));
}

// One-channel inputs are refused when the result image is made; a four-channel format no
// kernel is built for is computed as float RGB after the report.
TEST(LevelsAndCurvesFilter2CPU, RefusesOneChannelInputsAndComputesUnlistedFormatsAsFloatRgb) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = cpuFilter();
    setCurves(filter, 100.0f);
    {
        // This capture ends with the block, so the one below collects only the messages of the
        // second case.
        LogCapture capture;
        EXPECT_FALSE(filter->readLock()->createResultImage({toImage(Flat<PfR8>(5, 5), 4)}));
        EXPECT_TRUE(capture.contains("RAW_PF_EXTRACT_NUM_CHANNELS"));
    }
    // Unsigned 32-bit RGB: the input's own float RGB conversion is what the kernel sees.
    const ImagePtr input = toImage(randomFlat<PfRGB32>(6, 3, 4), 4);
    const Flat<PfRGB32F> asRgb = toFlat<PfRGB32F>(input);
    LogCapture capture;
    const ImagePtr result = filter->readLock()->createResultImage({input});
    // The pixels are read before the log is checked, so the report is found whether it comes when
    // the image is made or when its tiles are computed.
    const Flat<PfRGB32F> output = toFlat<PfRGB32F>(result);
    EXPECT_TRUE(capture.contains("Pixel format not handled! Defaulting to PfRGB32F"));
    expectNearReference<PfRGB32F>(asRgb, output, tablesOf(filter), 100.0, 1e-5, "unlisted");
}

TEST(LevelsAndCurvesFilter2, DeclaresItsParametersInOrder) {
    lumo::testkit::usePool(2);
    LogCapture capture;
    const SharedFilter filter = Filter::makeSharedFilter(new LevelsAndCurvesFilter2(true));
    // Both sides declare the same names in the same order, or the switch base reports it.
    EXPECT_EQ(capture.count("cpulock"), 0);
    EXPECT_EQ(capture.count("Trying to forward"), 0);
    const auto f = filter->readLock();
    // Two sizes, five curves of 14 parameters each (count, gamma and 12 points), and the strength:
    // 2 + 5 * 14 + 1 = 73.
    ASSERT_EQ(f->parameterCount(), 73);
    ASSERT_EQ(f->sourceCount(), 1);
    EXPECT_EQ(f->sourceName(0), String("inputImage"));
    std::vector<std::string> want = {"originalWidth", "originalHeight"};
    for (const char* c : {"RGB", "R", "G", "B", "SmartBrightness"}) {
        want.push_back(std::string(c) + "numPoints");
        want.push_back(std::string(c) + "gamma");
        for (int k = 0; k < 12; ++k) {
            want.push_back(std::string(c) + "point" + std::to_string(k));
        }
    }
    want.push_back("strength");
    for (int i = 0; i < 73; ++i) {
        EXPECT_EQ(std::string(f->parameterInfo(i)->name.c_str()), want[size_t(i)]) << i;
    }
    // The defaults describe a straight line: two points, the high end at 1, the low end at 0 and
    // no gamma, applied at full strength.
    EXPECT_EQ(f->parameterValues(String("GnumPoints"))[0], 2.0f);
    EXPECT_EQ(f->parameterValues(String("Bgamma"))[0], 0.0f);
    EXPECT_EQ(f->parameterValues(String("Rpoint0"))[1], 1.0f);
    EXPECT_EQ(f->parameterValues(String("Rpoint1"))[0], 0.0f);
    EXPECT_EQ(f->parameterValues(String("strength"))[0], 100.0f);
}

// Only the first numPoints points make the curve: a point beyond leaves the output as it was
// until the count reaches it, and a count of 3.7 reads as 3.
TEST(LevelsAndCurvesFilter2CPU, PointsBeyondTheCountHaveNoEffect) {
    lumo::testkit::usePool(2);
    const Flat<PfRGB16> input = testInput<PfRGB16>(16, 16, 21);
    const SharedFilter filter = cpuFilter();
    // The image is made once and read again after each change. The test relies on its pixels
    // following the filter's current parameters.
    const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 16)});
    const auto pixels = [&] { return toFlat<PfRGB16>(result).samples; };
    const std::vector<uint16_t> identity = pixels();
    // Each change takes its lock for one statement only, so none is held while pixels() reads the
    // image.
    setPoint(*filter->writeLock(), "R", 5, 0.5f, 0.9f);
    setPoint(*filter->writeLock(), "SmartBrightness", 3, 0.6f, 0.9f);
    EXPECT_EQ(pixels(), identity);
    // A count of 6 covers indices 0 to 5, just enough to bring in the node at index 5. Points 2 to
    // 4 join with their default values.
    filter->writeLock()->setParameter(String("RnumPoints"), 6.0f);
    const std::vector<uint16_t> redNode = pixels();
    EXPECT_NE(redNode, identity);
    // The node set above is at index 3 and needs a count of 4. Rounding 3.7 up would bring it in
    // and change the pixels; cutting it to 3 must not.
    filter->writeLock()->setParameter(String("SmartBrightnessnumPoints"), 3.7f);
    EXPECT_EQ(pixels(), redNode);
}

TEST(LacDataToTextureFilter, HoldsTheCurveAsOneRowOfFloats) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = Filter::makeSharedFilter(new LacDataToTextureFilter(false));
    // The count, the gamma and 12 points. The names carry no channel prefix, because this filter
    // holds a single curve.
    EXPECT_EQ(filter->readLock()->parameterCount(), 14);
    const ImagePtr table = filter->readLock()->createResultImage({});
    ASSERT_TRUE(table);
    EXPECT_EQ(table->size(), Vec2i(256, 1));
    EXPECT_EQ(table->pixelFormat(), PfR32F);
    // A single tile, so whoever reads the table gets it in one piece.
    EXPECT_EQ(table->tileLayout().tileCount, Vec2i(1, 1));
    EXPECT_TRUE(table->source()->cachesTiles());
    const std::vector<float> identity = toFlat<PfR32F>(table).samples;
    for (int i = 0; i < 256; ++i) {
        ASSERT_NEAR(identity[size_t(i)], i / 255.0, 1e-6) << i;
    }
    // A black point lifted to 0.2 keeps the first fifth at exactly 0; a point beyond the
    // count changes nothing.
    filter->writeLock()->setParameter(String("point1"), 0.2f, 0.0f);
    filter->writeLock()->setParameter(String("point7"), 0.5f, 0.9f);
    const std::vector<float> levels = toFlat<PfR32F>(table).samples;
    for (int i = 0; i <= 51; ++i) {
        ASSERT_EQ(levels[size_t(i)], 0.0f) << i;
    }
    // Three points reach index 2 only. Point 7 is still outside the count, so moving it must
    // change nothing.
    filter->writeLock()->setParameter(String("numPoints"), 3.0f);
    filter->writeLock()->setParameter(String("point7"), 0.1f, 0.1f);
    EXPECT_EQ(toFlat<PfR32F>(table).samples, levels);
}

// ---------------------------------------------------------------------------------------------
// GPU

class LevelsAndCurvesGPUTest : public gpufixture::GPUFilterTest {};

TEST_F(LevelsAndCurvesGPUTest, MatchesTheReferenceOnTheGPUAndAgreesWithTheCPU) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = Filter::makeSharedFilter(new LevelsAndCurvesFilter2(true));
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
    switching.switchImplementation(true);
    for (double strength : {100.0, 50.0}) {
        setCurves(filter, float(strength));
        const Flat<PfRGBA16F> input = testInput<PfRGBA16F>(45, 29, 5);
        const ImagePtr result = filter->readLock()->createResultImage({toImage(input, 32)});
        ASSERT_TRUE(result);
        EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
        // The 1 x 1 size is just a start value; the assignment in the lambda replaces it. The next
        // statement reads onGPU, so onWorker must not return before the lambda has run.
        Flat<PfRGBA16F> onGPU(1, 1);
        onWorker([&] { onGPU = toFlat<PfRGBA16F>(result); });
        // Twice the tolerance the CPU test allows for half samples.
        expectNearReference<PfRGBA16F>(input, onGPU, tablesOf(filter), strength, 2e-3,
                                       "GPU strength " + std::to_string(strength));
    }
    // The result keeps an 8-bit input's format.
    const Flat<PfRGBA8> bytes = randomFlat<PfRGBA8>(20, 10, 6);
    const ImagePtr result = filter->readLock()->createResultImage({toImage(bytes, 16)});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGBA8);
    Flat<PfRGBA8> onGPU(1, 1);
    onWorker([&] { onGPU = toFlat<PfRGBA8>(result); });
    // The GPU pixels are already copied out, so the same result image can now be read again
    // through the CPU implementation.
    switching.setGPUFiltering(false);
    const Flat<PfRGBA8> onCPU = toFlat<PfRGBA8>(result);
    for (size_t i = 0; i < onCPU.samples.size(); ++i) {
        // One step of 255 is allowed, as the two implementations may round a value to either side.
        ASSERT_NEAR(onGPU.samples[i], onCPU.samples[i], 1) << i;
    }
}

// Every output tile needs the whole of each table and only the whole table serves it.
TEST_F(LevelsAndCurvesGPUTest, TheTablesAreNeededWhole) {
    lumo::testkit::usePool(2);
    const SharedFilter filter = Filter::makeSharedFilter(new LevelsAndCurvesFilter2(true));
    auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
    switching.switchImplementation(true);
    const SharedFilter graph = switching.resultFilter();
    // The GPU side is a combined filter that wraps the actual shader filter. A missing graph gives
    // a null pointer here and ends the test at the assertion.
    auto* combined = graph ? dynamic_cast<CombinedFilter*>(graph->unsafeGet()) : nullptr;
    ASSERT_TRUE(combined);
    const SharedFilter shader = combined->resultFilter();
    ASSERT_TRUE(shader);
    const ImagePtr input = toImage(Flat<PfRGBA8>(300, 200), 64);
    const ImagePtr table = toImage(Flat<PfR32F>(256, 1), 256);
    // Source 0 is the image and sources 1 to 5 are the tables. One identity-free table of zeros
    // can stand in all five places, since only areas and not pixels are checked.
    const ImagePtr result =
        shader->readLock()->createResultImage({input, table, table, table, table, table});
    ASSERT_TRUE(result);
    auto* source = dynamic_cast<lumo::filtering::TiledFilter::ImageSource*>(result->source().get());
    ASSERT_TRUE(source);
    const FilterDataPtr data = shader->readLock()->dataSnapshot();
    const std::vector<Vec2i> sizes(6, Vec2i(256, 1));
    std::vector<Vec2i> all = sizes;
    // All six sizes start as that of a table; the first is then replaced by the image's.
    all[0] = Vec2i(300, 200);
    const Recti whole(Vec2i(0, 0), Vec2i(256, 1));
    const Recti none(Vec2i(0, 0), Vec2i(0, 0));
    EXPECT_EQ(source->sourceRect(data, all, 3, Recti(Vec2i(10, 10), Vec2i(20, 20))), whole);
    // Even an empty output area asks for the whole table.
    EXPECT_EQ(source->sourceRect(data, all, 3, none), whole);
    // The image itself is read pixel for pixel, so the area needed equals the output area.
    EXPECT_EQ(source->sourceRect(data, all, 0, Recti(Vec2i(1, 2), Vec2i(3, 4))),
              Recti(Vec2i(1, 2), Vec2i(3, 4)));
    // A complete table puts no limit on the output, so the full 300 x 200 image can be computed.
    // Half a table, as tried below, allows nothing.
    EXPECT_EQ(source->computableRect(data, all, 2, whole), Recti(Vec2i(300, 200)));
    LogCapture capture;
    EXPECT_EQ(source->computableRect(data, all, 2, Recti(Vec2i(0, 0), Vec2i(128, 1))), none);
    // The sources have indices 0 to 5, so 6 is out of range. Both queries must answer with an
    // empty area.
    EXPECT_EQ(source->computableRect(data, all, 6, whole), none);
    EXPECT_EQ(source->sourceRect(data, all, 6, whole), none);
    // The capture began before the half table was tried, so a count of 2 leaves room for one
    // report from each out-of-range query and none from that one.
    EXPECT_EQ(capture.count("false"), 2);
}

}  // namespace levelstest
}  // namespace filtering
}  // namespace lumo
