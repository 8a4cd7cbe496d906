/*
 * Checks the conversion of pixels between ICC profiles on the CPU and the GPU, mostly against
 * lcms2 working in double precision. The comparison tests share one path: testImage makes the
 * pixels, toImage cuts them into tiles, convert or a filter built in the test produces the result,
 * and toFlat with colours turns it back into unit RGB triples for expectNearReference.
 * lcmsReference takes the same triples straight from the input, so both sides must keep the same
 * pixel and channel order. The other tests look at output formats, the cube cache, the layout of
 * the lookup image and the rectangles the shader asks for.
 */
#include <gtest/gtest.h>
#include <lcms2.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <thread>
#include <vector>

#include "common/libs/stdlib/testing/LogCapture.h"
#include "common/libs/stdlib/testing/ThreadPoolSetup.h"
#include "filters/ColorManagementFilter.h"
#include "filters/testing/Reference.h"
#include "filters/tests/GPUFilterFixture.h"
#include "filters/tests/ScalingOpsSupport.h"
#include "icc/tests/LcmsProfiles.h"
#include "imaging/tests/TileInvariance.h"

namespace lumo {
namespace filtering {
namespace colormanagementtest {

using namespace scalingtest;
using lumo::icc::ColorProfile;
using lumo::imaging::PfBGRA8;
using lumo::imaging::PfInvalid;
using lumo::imaging::PfL8;
using lumo::imaging::PfR8;
using lumo::imaging::PfRGB16;
using lumo::imaging::PfRGB32F;
using lumo::imaging::PfRGB8;
using lumo::imaging::PfRGBA16;
using lumo::imaging::PfRGBA16F;
using lumo::imaging::PfRGBA32F;
using lumo::imaging::PfRGBA8;
using lumo::imaging::RawPixelFormat;

// A pair of profiles to convert between; the name only labels failure traces.
struct Conversion {
    const char* name;
    ColorProfile::Ptr from;
    ColorProfile::Ptr to;
};

// Gives null-checkable profiles: callers assert on the pointer before they use it.
ColorProfile::Ptr fromBytes(const std::vector<uint8_t>& bytes) {
    return ColorProfile::fromMemory(bytes.data(), bytes.size());
}

// Order matters, since tests pick entries by index: [0] has to be a pair with both input and
// output curves, which the lookup table test asserts, and [1] brings in the lookup-table profile.
std::vector<Conversion> conversions() {
    return {{"sRGB to ProPhoto", ColorProfile::standard(lumo::icc::kSRGB),
             ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible)},
            {"lookup-table profile to ProPhoto", fromBytes(lumo::icc::testing::lcmsLutProfile(4.0)),
             ColorProfile::standard(lumo::icc::kProPhotoRGBCompatible)}};
}

// lcms2's conversion in double precision, triples in and out, inputs clamped to [0, 1] first.
std::vector<double> lcmsReference(const Conversion& c, std::vector<double> rgb) {
    // testImage deliberately yields samples outside the unit range, so they are limited here
    // before lcms2 sees them. Writing the test as v > 0.0 also sends NaN to 0, because that
    // comparison is false for NaN.
    for (double& v : rgb) {
        v = v > 0.0 ? std::min(v, 1.0) : 0.0;
    }
    cmsHPROFILE in =
        cmsOpenProfileFromMem(c.from->data().data(), cmsUInt32Number(c.from->data().size()));
    cmsHPROFILE out =
        cmsOpenProfileFromMem(c.to->data().data(), cmsUInt32Number(c.to->data().size()));
    // Without these flags lcms2 may replace the chain of profile stages with a precomputed
    // approximation, and the reference would then carry an interpolation error of its own.
    cmsHTRANSFORM t =
        cmsCreateTransform(in, TYPE_RGB_DBL, out, TYPE_RGB_DBL, INTENT_RELATIVE_COLORIMETRIC,
                           cmsFLAGS_NOCACHE | cmsFLAGS_NOOPTIMIZE);
    std::vector<double> result(rgb.size());
    // The last argument counts pixels, not samples, hence the division by three.
    cmsDoTransform(t, rgb.data(), result.data(), cmsUInt32Number(rgb.size() / 3));
    cmsDeleteTransform(t);
    cmsCloseProfile(in);
    cmsCloseProfile(out);
    return result;
}

// The lowest or highest value a channel can hold in this format, in the format's own storage type.
template <RawPixelFormat PF>
Sample<PF> corner(bool high) {
    using T = Sample<PF>;
    if constexpr (std::is_integral_v<T>) {
        // The outer cast is needed because ~ promotes small types to int: for uint8_t, ~T(0) is
        // -1, and casting it back gives 255.
        return high ? T(~T(0)) : T(0);
    } else if constexpr (std::is_same_v<T, lumo::imaging::half>) {
        return lumo::imaging::floatToHalf(high ? 1.0f : 0.0f);
    } else {
        return high ? 1.0f : 0.0f;
    }
}

// Pixels spread over the cube, with float samples a little outside it.
template <RawPixelFormat PF>
Flat<PF> testImage(int w, int h) {
    // The remaining steps rewrite some of these samples, but integer formats keep them apart from
    // the corner pixels.
    Flat<PF> image = randomFlat<PF>(w, h, 7);
    if constexpr (std::is_same_v<Sample<PF>, float>) {
        for (float& s : image.samples) {
            // Folds a sample into [-0.1, 1.2), so that clamping at both ends gets exercised: 2.0
            // becomes 0.7 and then 0.6.
            s = std::fmod(std::fabs(s), 1.3f) - 0.1f;
        }
    } else if constexpr (std::is_same_v<Sample<PF>, lumo::imaging::half>) {
        for (auto& s : image.samples) {
            // Keeps the fraction and its sign, so 2.75 becomes 0.75 while a negative value stays
            // negative and has to convert like 0.
            s = lumo::imaging::floatToHalf(std::fmod(lumo::imaging::halfToFloat(s), 1.0f));
        }
    }
    // The corners of the cube.
    for (int i = 0; i < 8 && i < w * h; ++i) {
        // Bit c of i picks the end for channel c: pixel 5, binary 101, gets red and blue high and
        // green low. Alpha keeps the value it had.
        for (int c = 0; c < 3; ++c) {
            image.samples[size_t(i) * kChannels<PF> + c] = corner<PF>((i >> c) & 1);
        }
    }
    return image;
}

// Flattens an image to RGB triples in the 0 to 1 scale of the format and drops alpha, which gives
// lcmsReference its input and expectNearReference its layout. Float samples can still lie outside
// that range.
template <RawPixelFormat PF>
std::vector<double> colours(const Flat<PF>& image) {
    std::vector<double> rgb;
    for (size_t p = 0; p < image.samples.size() / kChannels<PF>; ++p) {
        for (int c = 0; c < 3; ++c) {
            rgb.push_back(unitOf<PF>(image.samples[p * kChannels<PF> + c]));
        }
    }
    return rgb;
}

// ProPhoto's curve has an unbounded slope at black, which no lattice follows: where the
// reference is below kToe, the cube's interpolation is held to a wider bound.
constexpr double kToe = 0.1;
// In 8-bit levels these bounds are 2.55 for the CPU and 7.65 for the GPU.
constexpr double kCpuToeTolerance = 0.01;
constexpr double kGpuToeTolerance = 0.03;

// The bound is chosen by the expected value, not the actual one, so a wrong result cannot earn
// itself the wider tolerance. ASSERT leaves only this function: the first bad sample is reported
// and the calling test carries on.
void expectNearReference(const std::vector<double>& actual, const std::vector<double>& expected,
                         double tolerance, double toeTolerance) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Index 7, for example, is reported as pixel 2, channel 1.
        ASSERT_NEAR(actual[i], expected[i], expected[i] < kToe ? toeTolerance : tolerance)
            << "pixel " << i / 3 << ", channel " << i % 3;
    }
}

// Integer formats, 16-bit ones included, get one 8-bit level; float formats get about a quarter of
// that.
double tolerance(RawPixelFormat format) {
    return RAW_PF_EXTRACT_TYPE(format) == RAW_PF_FLOAT ? 1e-3 : 1.0 / 255.0;
}

// Builds a new CPU filter for each call, so two conversions never share a filter object. The
// result is null when the mode and the input format do not go together, which callers have to
// check before they use it.
ImagePtr convert(const Conversion& c, int32_t mode, const ImagePtr& input) {
    const SharedFilter filter =
        Filter::makeSharedFilter(new ColorManagementFilterCPU(c.from, c.to, true, mode));
    return filter->readLock()->createResultImage({input});
}

// Every kernel format under mode 0, against lcms2; four-channel alpha is the input's exactly.
template <RawPixelFormat PF>
void checkAgainstLcms(const Conversion& c) {
    SCOPED_TRACE(std::string(c.name) + ", " + lumo::imaging::pixelFormatToString(PF).c_str());
    // Neither side is a multiple of the tile size 16, so the right and bottom tiles are partial:
    // 37 is 16 + 16 + 5 and 23 is 16 + 7.
    const Flat<PF> input = testImage<PF>(37, 23);
    const ImagePtr result = convert(c, 0, toImage(input, 16));
    ASSERT_TRUE(result);
    ASSERT_EQ(result->pixelFormat(), PF);
    const Flat<PF> output = toFlat<PF>(result);
    const std::vector<double> expected = lcmsReference(c, colours(input));
    const std::vector<double> actual = colours(output);
    expectNearReference(actual, expected, tolerance(PF), kCpuToeTolerance);
    if constexpr (kChannels<PF> == 4) {
        // Compared bit for bit in the storage type, because a round trip through unit values could
        // hide a small change.
        for (size_t p = 0; p < input.samples.size(); p += 4) {
            ASSERT_EQ(output.samples[p + 3], input.samples[p + 3]);
        }
    }
}

// Covers three and four channels, each in 8-bit, 16-bit and float storage, for both profile pairs.
TEST(ColorManagementFilterCPU, MatchesLcmsInEveryKernelFormat) {
    lumo::testkit::usePool(3);
    for (const Conversion& c : conversions()) {
        ASSERT_TRUE(c.from && c.to);
        checkAgainstLcms<PfRGB8>(c);
        checkAgainstLcms<PfRGB16>(c);
        checkAgainstLcms<PfRGB32F>(c);
        checkAgainstLcms<PfRGBA8>(c);
        checkAgainstLcms<PfRGBA16>(c);
        checkAgainstLcms<PfRGBA32F>(c);
    }
    lumo::testkit::usePool(0);
}

// The table pins down the meaning of the modes. Modes 1 to 4 name a fixed output format, 5 and 6
// keep the channel count but store 8 or 16 bits, and 0 keeps the input format, as does the
// unlisted mode 9. An input without a conversion kernel yields PfInvalid.
TEST(ColorManagementFilterCPU, ModesChooseTheOutputFormatAndRefuseWhatTheyCannotWrite) {
    struct Row {
        int32_t mode;
        RawPixelFormat input;
        RawPixelFormat output;
    };
    const Row rows[] = {
        {0, PfRGBA8, PfRGBA8},     {0, PfRGB32F, PfRGB32F}, {1, PfRGB16, PfRGBA8},
        {2, PfRGB8, PfRGBA16},     {3, PfRGBA32F, PfRGB8},  {4, PfRGBA8, PfRGB16},
        {5, PfRGB16, PfRGB8},      {5, PfRGBA32F, PfRGBA8}, {6, PfRGBA8, PfRGBA16},
        {6, PfRGB32F, PfRGB16},    {9, PfRGB16, PfRGB16},   {0, PfL8, PfInvalid},
        {0, PfRGBA16F, PfInvalid}, {0, PfBGRA8, PfInvalid}, {5, PfR8, PfInvalid},
        {6, PfL8, PfInvalid},      {-1, PfR8, PfInvalid},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(colorManagementOutputFormat(row.mode, row.input), row.output)
            << "mode " << row.mode << ", input " << std::hex << row.input;
    }
    const Conversion c = conversions()[0];
    ::LogCapture capture;
    // The same refusals seen through the filter: the result is null and each of the two calls logs
    // one message.
    EXPECT_FALSE(convert(c, 0, toImage(Flat<PfL8>(5, 4), 4)));
    EXPECT_FALSE(convert(c, 6, toImage(Flat<PfR8>(5, 4), 4)));
    EXPECT_EQ(capture.count("cannot convert"), 2);
}

// One 16-bit RGB input goes to 8-bit RGB through mode 5 and to 16-bit RGBA through mode 2, and
// both results are held to the same reference.
TEST(ColorManagementFilterCPU, ConvertsAcrossFormatsLikeTheKernelOfTheOutput) {
    lumo::testkit::usePool(2);
    const Conversion c = conversions()[0];
    const Flat<PfRGB16> input = testImage<PfRGB16>(21, 9);
    const ImagePtr image = toImage(input, 8);
    const ImagePtr eight = convert(c, 5, image);
    ASSERT_TRUE(eight);
    EXPECT_EQ(eight->pixelFormat(), PfRGB8);
    const ImagePtr opaque = convert(c, 2, image);
    ASSERT_TRUE(opaque);
    EXPECT_EQ(opaque->pixelFormat(), PfRGBA16);
    const std::vector<double> expected = lcmsReference(c, colours(input));
    const Flat<PfRGB8> eightPixels = toFlat<PfRGB8>(eight);
    const Flat<PfRGBA16> opaquePixels = toFlat<PfRGBA16>(opaque);
    const std::vector<double> eightColours = colours(eightPixels);
    const std::vector<double> opaqueColours = colours(opaquePixels);
    // The 16-bit input is converted at its own precision and rounded once into 8 bits, not
    // cut down to 8 bits before the conversion: half a level from the reference.
    expectNearReference(eightColours, expected, 0.6 / 255.0, kCpuToeTolerance);
    expectNearReference(opaqueColours, expected, 1.0 / 255.0, kCpuToeTolerance);
    // The storage's RGB to RGBA conversion gives an opaque alpha.
    for (size_t p = 0; p < opaquePixels.samples.size(); p += 4) {
        ASSERT_EQ(opaquePixels.samples[p + 3], 65535);
    }
    lumo::testkit::usePool(0);
}

// Uses the lookup-table profile pair. The output of the first run becomes the yardstick and later
// runs must equal it bit for bit, so rounding may not depend on how the image is split or which
// code path runs.
TEST(ColorManagementFilterCPU, TheSameBitsForEveryTileSizeAndThreadCount) {
    const Conversion c = conversions()[1];
    const Flat<PfRGB16> input = testImage<PfRGB16>(83, 61);
    std::vector<uint16_t> first;
    lumo::filtering::kit::forEveryPathTilingAndThreadCount([&](const Vec2i& tileSize) {
        const ImagePtr image = toImage(input, tileSize.x);
        const ImagePtr result = convert(c, 0, image);
        ASSERT_TRUE(result);
        // Output tiles coincide with the input's.
        EXPECT_EQ(result->tileLayout().tileSize, image->tileLayout().tileSize);
        const std::vector<uint16_t> pixels = toFlat<PfRGB16>(result).samples;
        // Only the first run finds this empty; it then compares with itself, which is harmless.
        if (first.empty()) {
            first = pixels;
        }
        ASSERT_TRUE(sameBits(pixels, first));
    });
}

// Every task of a filter reads the same cube, sampled once however many threads ask at once.
TEST(ColorCubeCache, SamplesEachLatticeOnceForAllThreads) {
    const Conversion c = conversions()[0];
    ColorCubeCache cache(c.from, c.to);
    // One slot per thread, sized before any thread starts, so the writes need no lock and the
    // vector never reallocates under them.
    std::vector<const lumo::icc::ShapedColorCube*> seen(6, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        // i is captured by value because the loop moves on while the thread runs. The raw pointer
        // serves only to compare identity.
        threads.emplace_back([&, i] { seen[i] = cache.cube(65).get(); });
    }
    // Joining makes the slots safe to read from this thread.
    for (std::thread& t : threads) {
        t.join();
    }
    ASSERT_NE(seen[0], nullptr);
    for (const auto* cube : seen) {
        EXPECT_EQ(cube, seen[0]);
    }
    // The lattice size is part of the cache's key: asking for 33 gives another cube, with 33
    // entries along the axis, not the one made for 65.
    EXPECT_NE(cache.cube(33).get(), seen[0]);
    EXPECT_EQ(cache.cube(33)->cube().size()[0], 33);
}

// Profiles the engine cannot convert between leave the pixels as they are, on both sides.
TEST(ColorManagementFilterCPU, UnconvertibleProfilesLeaveThePixels) {
    lumo::testkit::usePool(2);
    const ColorProfile::Ptr gray = fromBytes(lumo::icc::testing::lcmsGray());
    const ColorProfile::Ptr srgb = ColorProfile::standard(lumo::icc::kSRGB);
    ASSERT_TRUE(gray);
    // A gray profile has no RGB input side, so no cube can be made for this pair.
    const Conversion c{"gray to sRGB", gray, srgb};
    const Flat<PfRGBA16> input = testImage<PfRGBA16>(19, 7);
    ::LogCapture capture;
    const ImagePtr result = convert(c, 0, toImage(input, 8));
    ASSERT_TRUE(result);
    EXPECT_EQ(toFlat<PfRGBA16>(result).samples, input.samples);
    // The image spans three tiles of 8, yet the message appears once, so it is not logged per
    // tile.
    EXPECT_EQ(capture.count("the pixels stay as they are"), 1);
    // The lookup table has to fall back to an identity lattice, so that a shader reading it also
    // leaves colours alone.
    const SharedFilter lookup = Filter::makeSharedFilter(new ColorTransformLookupTable(gray, srgb));
    const Flat<PfRGBA32F> texels = toFlat<PfRGBA32F>(lookup->readLock()->createResultImage({}));
    // Column 5 * 32 + 9 is green 5, blue 9 and row 20 is red 20; in an identity lattice of 32
    // steps each entry is its own index over 31.
    EXPECT_EQ(texels.at(5 * 32 + 9, 20, 0), 20.0f / 31.0f);
    EXPECT_EQ(texels.at(5 * 32 + 9, 20, 1), 5.0f / 31.0f);
    EXPECT_EQ(texels.at(5 * 32 + 9, 20, 2), 9.0f / 31.0f);
    lumo::testkit::usePool(0);
}

// For the integer formats this is the inverse of colorManagementOutputFormat: mode 3 writes
// PfRGB8, and PfRGB8 gives mode 3. Float RGB has no mode of its own and gets 0, which keeps the
// input format.
TEST(ColorManagementFilterCPU, ModeForPixelFormat) {
    EXPECT_EQ(modeForPixelFormat(PfRGB8), 3);
    EXPECT_EQ(modeForPixelFormat(PfRGB16), 4);
    EXPECT_EQ(modeForPixelFormat(PfRGBA8), 1);
    EXPECT_EQ(modeForPixelFormat(PfRGBA16), 2);
    EXPECT_EQ(modeForPixelFormat(PfRGB32F), 0);
}

// The lattice between the profiles' curves in blocks of blue, then the input and output curves.
TEST(ColorTransformLookupTable, HoldsTheLatticeInBlocksOfBlue) {
    lumo::testkit::usePool(2);
    const Conversion c = conversions()[0];
    const SharedFilter filter =
        Filter::makeSharedFilter(new ColorTransformLookupTable(c.from, c.to));
    const ImagePtr lookup = filter->readLock()->createResultImage({});
    ASSERT_TRUE(lookup);
    // 1024 columns are 32 green blocks of 32 blue steps; the 34 rows are 32 steps of red and two
    // rows of curves.
    EXPECT_EQ(lookup->size(), Vec2i(1024, 34));
    EXPECT_EQ(lookup->tileLayout().tileCount, Vec2i(1, 1));
    const Flat<PfRGBA32F> texels = toFlat<PfRGBA32F>(lookup);
    const auto shaped = lumo::icc::createShapedColorCube(c.from, c.to, 32);
    ASSERT_TRUE(shaped && shaped->shapesInput() && shaped->shapesOutput());
    // Red and green are sampled in strides to keep the test short, while blue runs in full, so the
    // block boundaries are covered.
    for (int r = 0; r < 32; r += 5) {
        for (int g = 0; g < 32; g += 3) {
            for (int b = 0; b < 32; ++b) {
                for (int k = 0; k < 3; ++k) {
                    ASSERT_EQ(texels.at(g * 32 + b, r, k), shaped->cube().entry(r, g, b)[k]);
                }
                ASSERT_EQ(texels.at(g * 32 + b, r, 3), 1.0f);
            }
        }
    }
    // 1023 is 33 * 31, so the stride lands on both ends of the curves, u = 0 and u = 1.
    for (int i = 0; i < 1024; i += 31) {
        const float u = float(i) / 1023.0f;
        for (int k = 0; k < 3; ++k) {
            ASSERT_EQ(texels.at(i, 32, k), shaped->shapeInput(k, u));
            // The output curve is stored against the square root of its argument, which packs more
            // texels near black: texel 31 has u = 1/33 and holds the curve at 1/1089. A reader
            // must take the square root before the lookup.
            ASSERT_EQ(texels.at(i, 33, k), shaped->unshapeOutput(k, u * u));
        }
    }
    lumo::testkit::usePool(0);
}

// The lookup image is the lattice's 32 rows and the two curve rows.
TEST(ColorManagementShader, ReadsTheWholeLookupForEveryTile) {
    const SharedFilter filter = Filter::makeSharedFilter(
        new ColorManagementShader(FilterData::String("filters/ColorManagement"), false, false));
    const ImagePtr input = toImage(Flat<PfRGBA16F>(300, 200), 64);
    const ImagePtr lookup = toImage(Flat<PfRGBA32F>(1024, 34), 1024);
    const ImagePtr result = filter->readLock()->createResultImage({input, lookup});
    ASSERT_TRUE(result);
    EXPECT_EQ(result->pixelFormat(), PfRGBA16F);
    // The rectangle methods belong to the image source behind the result, so the test asks it
    // directly and needs no rendered pixels.
    auto* source = static_cast<ColorManagementShader::ImageSource*>(result->source().get());
    const FilterDataPtr data = filter->readLock()->dataSnapshot();
    const std::vector<Vec2i> sizes = {Vec2i(300, 200), Vec2i(1024, 34)};
    const Recti tile(Vec2i(64, 64), Vec2i(128, 128));
    // Input 1 is the lookup: any colour can occur in a tile, so the whole table is required
    // whatever the tile. Input 0 is the picture, where a pixel depends only on itself.
    EXPECT_EQ(source->sourceRect(data, sizes, 1, tile), Recti(Vec2i(0, 0), Vec2i(1024, 34)));
    EXPECT_EQ(source->sourceRect(data, sizes, 0, tile), tile);
    // The reverse question: with the whole lookup at hand, the full 300 by 200 output can be
    // computed.
    EXPECT_EQ(source->computableRect(data, sizes, 1, Recti(Vec2i(0, 0), Vec2i(1024, 34))),
              Recti(Vec2i(0, 0), Vec2i(300, 200)));
    ::LogCapture capture;
    // There are only inputs 0 and 1, so index 2 gives an empty rectangle and one logged assertion.
    EXPECT_TRUE(source->sourceRect(data, sizes, 2, tile).empty());
    EXPECT_EQ(capture.count("assertion failed"), 1);
}

class ColorManagementGPUTest : public gpufixture::GPUFilterTest {};

// Runs the filter that chooses between GPU and CPU, on half-float RGBA, which the CPU filter's
// mode 0 refuses.
TEST_F(ColorManagementGPUTest, TheSwitchFilterMatchesLcmsOnBothSides) {
    lumo::testkit::usePool(2);
    for (const Conversion& c : conversions()) {
        SCOPED_TRACE(c.name);
        const Flat<PfRGBA16F> input = testImage<PfRGBA16F>(45, 29);
        const std::vector<double> expected = lcmsReference(c, colours(input));
        const SharedFilter filter =
            Filter::makeSharedFilter(new ColorManagementFilter(c.from, c.to, false));
        auto& switching = *static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet());
        // Without this check a fall back to the CPU would pass the comparison unnoticed.
        ASSERT_TRUE(switching.usesGPUImplementation());
        const ImagePtr image = toImage(input, 16);
        const ImagePtr result = filter->readLock()->createResultImage({image});
        ASSERT_TRUE(result);
        ASSERT_EQ(result->pixelFormat(), PfRGBA16F);
        // A placeholder that the lambda overwrites; it is captured by reference and read right
        // after onWorker returns.
        Flat<PfRGBA32F> onGPU(1, 1);
        onWorker([&] { onGPU = toFlat<PfRGBA32F>(result); });
        const std::vector<double> actual = colours(onGPU);
        expectNearReference(actual, expected, 4e-3, kGpuToeTolerance);
        for (size_t p = 0; p < input.samples.size(); p += 4) {
            // Exact equality is fair because every half value is representable as a float.
            ASSERT_EQ(onGPU.samples[p + 3], lumo::imaging::halfToFloat(input.samples[p + 3]));
        }
    }
    lumo::testkit::usePool(0);
}

// A display of pure gamma is steepest at black: both sides follow lcms2 there too, the GPU's
// half-float samples within 3/255, the CPU's within 2/255.
TEST_F(ColorManagementGPUTest, BothSidesHoldInTheDarksOfAPureGammaDisplay) {
    lumo::testkit::usePool(2);
    const Conversion c{"sRGB to a gamma-2.2 wide gamut",
                       fromBytes(lumo::icc::testing::lcmsSrgb(4.3)),
                       fromBytes(lumo::icc::testing::lcmsAdobeLike(4.3))};
    // An even lattice over the whole cube, followed by a second one confined to 0 to 0.12, where
    // the display curve is steepest.
    std::vector<float> chart = lumo::icc::testing::rgbLattice(8);
    const std::vector<float> darks = lumo::icc::testing::rgbLattice(8, 0.0f, 0.12f);
    chart.insert(chart.end(), darks.begin(), darks.end());
    // All chart colours sit in a single row, one pixel each.
    const int width = int(chart.size() / 3);
    Flat<PfRGBA16F> input(width, 1);
    for (int x = 0; x < width; ++x) {
        for (int ch = 0; ch < 4; ++ch) {
            input.at(x, 0, ch) =
                lumo::imaging::floatToHalf(ch < 3 ? chart[size_t(x) * 3 + ch] : 1.0f);
        }
    }
    const std::vector<double> expected = lcmsReference(c, colours(input));
    // The worst difference over all samples in 8-bit levels, the unit of the bounds below. There
    // is no separate allowance for dark values here, unlike in expectNearReference.
    const auto largestError = [&](const std::vector<double>& actual) {
        double worst = 0.0;
        for (size_t i = 0; i < expected.size(); ++i) {
            worst = std::max(worst, std::fabs(actual[i] - expected[i]));
        }
        return worst * 255.0;
    };

    const SharedFilter filter =
        Filter::makeSharedFilter(new ColorManagementFilter(c.from, c.to, false));
    ASSERT_TRUE(static_cast<GPUAutoSwitchFilter*>(filter->unsafeGet())->usesGPUImplementation());
    const ImagePtr onGPU = filter->readLock()->createResultImage({toImage(input, 16)});
    ASSERT_TRUE(onGPU);
    Flat<PfRGBA32F> gpu(1, 1);
    onWorker([&] { gpu = toFlat<PfRGBA32F>(onGPU); });
    const double gpuError = largestError(colours(gpu));
    EXPECT_LE(gpuError, 3.0);

    // The CPU gets the half samples widened to float, not the original chart, so it converts
    // exactly the colours that the reference and the GPU were given.
    Flat<PfRGBA32F> floats(width, 1);
    for (size_t i = 0; i < floats.samples.size(); ++i) {
        floats.samples[i] = lumo::imaging::halfToFloat(input.samples[i]);
    }
    const ImagePtr onCPU = convert(c, 0, toImage(floats, 16));
    ASSERT_TRUE(onCPU);
    const double cpuError = largestError(colours(toFlat<PfRGBA32F>(onCPU)));
    EXPECT_LE(cpuError, 2.0);
    // Printed on success too, so that the remaining margin can be seen.
    std::printf("largest difference from lcms2: GPU %.3f / 255, CPU %.3f / 255\n", gpuError,
                cpuError);
    lumo::testkit::usePool(0);
}

}  // namespace colormanagementtest
}  // namespace filtering
}  // namespace lumo
